#include "engine/audio/ClipHeader.hpp"

#include <cstdint>
#include <iterator>
#include <string>

#include "engine/core/RegularFile.hpp"

namespace engine {
namespace {

std::uint32_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}

std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

std::uint64_t U64(std::string_view b, std::size_t at) {
  return static_cast<std::uint64_t>(U32(b, at)) | static_cast<std::uint64_t>(U32(b, at + 4)) << 32;
}

constexpr std::size_t kOggPageHeader = 27;

// The payload of the Ogg page at `at` (its first packet's bytes when the page holds one), or empty
// when no whole page header starts there.
std::string_view OggPagePayload(std::string_view b, std::size_t at) {
  if (at + kOggPageHeader > b.size() || b.substr(at, 4) != "OggS" || b[at + 4] != 0) return {};
  const std::size_t segments = static_cast<std::uint8_t>(b[at + 26]);
  const std::size_t tableEnd = at + kOggPageHeader + segments;
  if (tableEnd > b.size()) return {};
  std::size_t size = 0;
  for (std::size_t i = 0; i < segments; ++i) size += static_cast<std::uint8_t>(b[at + kOggPageHeader + i]);
  return b.substr(tableEnd, size);
}

}  // namespace

std::optional<ClipFormat> ClipHeader::Read(const std::filesystem::path& file) {
  std::string bytes;
  if (!ReadRegularFileLogged(file, FileCaps::kSound, bytes)) return std::nullopt;
  const std::string_view view(bytes);
  if (view.substr(0, 4) == "RIFF") return ParseWav(view);
  if (view.substr(0, 4) == "OggS") return ParseOgg(view);
  return std::nullopt;
}

std::optional<ClipFormat> ClipHeader::ParseWav(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
  std::optional<ClipFormat> format;
  std::uint32_t blockAlign = 0;
  std::optional<std::uint64_t> dataBytes;
  std::size_t at = 12;
  while (at + 8 <= b.size() && !(format && dataBytes)) {
    const std::string_view id = b.substr(at, 4);
    const std::uint64_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    const std::uint64_t available = b.size() - body;
    if (id == "fmt ") {
      if (size < 16 || available < 16) return std::nullopt;
      format = ClipFormat{static_cast<int>(U32(b, body + 4)), static_cast<int>(U16(b, body + 2)), 0};
      blockAlign = U16(b, body + 12);
    } else if (id == "data") {
      // Writers that stream often leave the size unfinished; what is in the file is what plays.
      dataBytes = size < available ? size : available;
    }
    at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
  }
  if (!format || !dataBytes || blockAlign == 0 || format->frequency <= 0 || format->channels <= 0) return std::nullopt;
  format->frames = static_cast<long long>(*dataBytes / blockAlign);
  return format;
}

std::optional<ClipFormat> ClipHeader::ParseOgg(std::string_view b) {
  const std::string_view head = OggPagePayload(b, 0);
  ClipFormat format;
  std::uint64_t preSkip = 0;
  if (head.size() >= 16 && head[0] == 1 && head.substr(1, 6) == "vorbis") {
    format.channels = static_cast<std::uint8_t>(head[11]);
    format.frequency = static_cast<int>(U32(head, 12));
  } else if (head.size() >= 19 && head.substr(0, 8) == "OpusHead") {
    // Opus granule positions always count 48 kHz frames, whatever rate the source had.
    format.channels = static_cast<std::uint8_t>(head[9]);
    format.frequency = 48000;
    preSkip = U16(head, 10);
  } else {
    return std::nullopt;
  }
  if (format.channels <= 0 || format.frequency <= 0) return std::nullopt;

  // The last complete page with a granule position ends the stream.
  for (std::size_t at = b.rfind("OggS"); at != std::string_view::npos && at > 0; at = b.rfind("OggS", at - 1)) {
    if (at + kOggPageHeader > b.size() || b[at + 4] != 0) continue;
    const std::uint64_t granule = U64(b, at + 6);
    if (granule == ~std::uint64_t{0}) continue;  // a page where no packet ends
    format.frames = granule > preSkip ? static_cast<long long>(granule - preSkip) : 0;
    return format;
  }
  return format;  // only the header page: an empty stream
}

}  // namespace engine
