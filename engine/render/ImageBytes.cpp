#include "engine/render/ImageBytes.hpp"

#include <cstdint>
#include <cstring>

namespace engine {
std::string ImageCutShortBytes(std::string_view d) {
  const auto* b = reinterpret_cast<const unsigned char*>(d.data());
  const std::size_t size = d.size();
  if (size < 8) return {};
  if (std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) {
    // Chunk after chunk: each must lie whole in the file, up to IEND.
    std::size_t at = 8;
    for (;;) {
      if (at + 12 > size) return "it ends before its IEND chunk";
      const std::uint32_t length = BigEndian(b + at, 4);
      if (length > 0x7fffffffu) return "a chunk claims " + std::to_string(length) + " bytes";
      if (std::memcmp(b + at + 4, "IEND", 4) == 0) return {};
      at += 12 + static_cast<std::size_t>(length);
    }
  }
  if (b[0] != 0xff || b[1] != 0xd8) return {};
  // JPEG: segments up to the start of the scan, then the end marker somewhere after it (an embedded
  // thumbnail's own end marker lies inside a segment, before the scan).
  std::size_t at = 2;
  for (int segments = 0;; ++segments) {
    if (segments >= 4096) return {};
    if (at >= size) return "it ends before its image data";
    if (b[at] != 0xff) return {};
    while (at < size && b[at] == 0xff) ++at;
    if (at >= size) return "it ends before its image data";
    const unsigned char c = b[at++];
    if (c == 0xd9) return {};
    if (c == 0x01 || (c >= 0xd0 && c <= 0xd7)) continue;
    if (at + 2 > size) return "it ends before its image data";
    const std::uint32_t length = BigEndian(b + at, 2);
    if (length < 2) return {};
    if (at + length > size) return "it ends before its image data";
    at += length;
    if (c == 0xda) break;
  }
  for (bool mark = false; at < size; ++at) {
    if (mark && b[at] == 0xd9) return {};
    mark = b[at] == 0xff;
  }
  return "it ends before its end marker";
}

}  // namespace engine
