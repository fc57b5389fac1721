/*
 * Converts sounds to and from RIFF/WAVE files. WriteWav assembles the whole file in memory and
 * writes it in one go, while ReadWav loads the whole file and walks its chunks until it meets a
 * data chunk after a format chunk. Both rely on the byte helpers, so the machine's own byte order
 * does not matter.
 */
#include "tools/sfxgen/Wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace sfx {
namespace {

// WAV is little-endian whatever the machine is, so bytes are placed one by one.
void Put16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}
void Put32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Does no bounds check, so callers must know that the bytes exist. The cast to an unsigned byte
// stops values from 0x80 up from spreading their sign into the higher bits.
std::uint32_t Get(const std::vector<char>& in, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= std::uint32_t(std::uint8_t(in[at + std::size_t(i)])) << (8 * i);
  return v;
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Sound& sound, std::string* error) {
  const auto frames = std::uint32_t(sound.samples.size());
  const std::uint32_t dataBytes = frames * 2;
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 44 header bytes less 8 is 36.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, std::uint32_t(sound.rate));
  Put32(out, std::uint32_t(sound.rate) * 2);  // bytes per second
  Put16(out, 2);                              // bytes per frame
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : sound.samples) {
    // The scale is symmetric, so -1 becomes -32767 and 1 becomes 32767; 0.5 rounds to 16384.
    const long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
    Put16(out, std::uint16_t(std::int16_t(v)));
  }
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  if (stream) stream.write(out.data(), std::streamsize(out.size()));
  // One test catches both a failed open and a failed write call.
  if (!stream) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

std::optional<WavFile> ReadWav(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  const std::vector<char> in{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 || std::memcmp(in.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  WavFile wav;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= in.size();) {
    const std::uint32_t size = Get(in, at + 4, 4);
    const std::size_t body = at + 8;
    // A chunk that claims more bytes than remain rejects the file, which also keeps the reads
    // below inside the buffer.
    if (body + size > in.size()) return std::nullopt;
    if (std::memcmp(in.data() + at, "fmt ", 4) == 0 && size >= 16) {
      wav.format = int(Get(in, body, 2));
      wav.channels = int(Get(in, body + 2, 2));
      wav.rate = int(Get(in, body + 4, 4));
      wav.bitsPerSample = int(Get(in, body + 14, 2));
      haveFormat = true;
    } else if (std::memcmp(in.data() + at, "data", 4) == 0 && haveFormat) {
      // Mono 16-bit gives 2 bytes. A result of 0 must stop here, since the next step divides by
      // it.
      const int frameBytes = wav.channels * wav.bitsPerSample / 8;
      if (frameBytes <= 0) return std::nullopt;
      wav.frames = size / std::uint32_t(frameBytes);
      wav.sound.rate = wav.rate;
      // Other layouts still return their header values and frame count, but with no samples.
      if (wav.format == 1 && wav.bitsPerSample == 16 && wav.channels == 1) {
        wav.sound.samples.resize(wav.frames);
        for (std::size_t i = 0; i < wav.frames; ++i)
          wav.sound.samples[i] = float(std::int16_t(Get(in, body + 2 * i, 2))) / 32767.f;
      }
      return wav;
    }
    // A chunk of 5 bytes moves on by 8 + 6.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  return std::nullopt;
}

}  // namespace sfx
