#pragma once
// Tiny sound files written by the tests themselves: sines of a known length, and a temporary
// resources folder to put them in.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

namespace fs = std::filesystem;

inline void PutU16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
inline void PutU32(std::string& out, std::uint32_t v) {
  PutU16(out, v & 0xffff);
  PutU16(out, v >> 16);
}

struct WavSpec {
  double seconds = 0.5;
  int rate = 22050;
  int channels = 1;
  int bits = 16;               // 8 or 16
  bool extraChunk = false;     // an odd-sized chunk between fmt and data, as editors write
  long long claimedExtra = 0;  // bytes the data chunk claims beyond what the file holds
};

// The bytes of a PCM WAV file holding a 440 Hz sine.
inline std::string SineWav(const WavSpec& spec) {
  const auto frames = static_cast<std::uint32_t>(std::lround(spec.seconds * spec.rate));
  const std::uint32_t bytesPerSample = spec.bits / 8;
  const std::uint32_t blockAlign = bytesPerSample * spec.channels;
  std::string data;
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double s = 0.5 * std::sin(2 * M_PI * 440.0 * i / spec.rate);
    for (int c = 0; c < spec.channels; ++c) {
      if (spec.bits == 8)
        data.push_back(static_cast<char>(static_cast<std::uint8_t>(128 + std::lround(s * 127))));
      else
        PutU16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))));
    }
  }
  std::string body = "WAVE";
  body += "fmt ";
  PutU32(body, 16);
  PutU16(body, 1);
  PutU16(body, spec.channels);
  PutU32(body, spec.rate);
  PutU32(body, spec.rate * blockAlign);
  PutU16(body, blockAlign);
  PutU16(body, spec.bits);
  if (spec.extraChunk) {
    body += "LIST";
    PutU32(body, 3);
    body += "abc";
    body.push_back('\0');  // pad byte
  }
  body += "data";
  PutU32(body, static_cast<std::uint32_t>(data.size() + spec.claimedExtra));
  body += data;
  std::string file = "RIFF";
  PutU32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

// One Ogg page around a packet; the checksum is left zero, as the length does not depend on it.
inline std::string OggPage(std::uint64_t granule, std::uint32_t sequence, const std::string& packet) {
  std::string page = "OggS";
  page.push_back('\0');                           // version
  page.push_back(sequence == 0 ? '\x02' : '\0');  // first page of the stream
  PutU32(page, static_cast<std::uint32_t>(granule));
  PutU32(page, static_cast<std::uint32_t>(granule >> 32));
  PutU32(page, 0x1234);  // stream serial
  PutU32(page, sequence);
  PutU32(page, 0);  // checksum
  std::string lacing;
  std::size_t left = packet.size();
  for (; left >= 255; left -= 255) lacing.push_back('\xff');
  lacing.push_back(static_cast<char>(left));
  page.push_back(static_cast<char>(lacing.size()));
  return page + lacing + packet;
}

inline std::string VorbisIdHeader(int channels, std::uint32_t rate) {
  std::string h = "\x01vorbis";
  PutU32(h, 0);
  h.push_back(static_cast<char>(channels));
  PutU32(h, rate);
  PutU32(h, 0);
  PutU32(h, 128000);
  PutU32(h, 0);
  h.push_back('\xb8');
  h.push_back('\x01');
  return h;
}

// A resources folder of its own, removed when the test ends.
class TempResources {
 public:
  TempResources() {
    static int counter = 0;
    root_ = fs::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(root_);
  }
  ~TempResources() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  TempResources(const TempResources&) = delete;
  TempResources& operator=(const TempResources&) = delete;

  const fs::path& root() const { return root_; }
  // Writes bytes under a path relative to the folder, e.g. "sounds/hub/click.wav".
  void Write(const std::string& relative, const std::string& bytes) const {
    const fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

 private:
  fs::path root_;
};

}  // namespace audiotest
