#pragma once
// Checks on a picture file's bytes made before its decoder sees them.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The n bytes at b (at most 4) read as one unsigned number, the first byte highest: the sizes and
// lengths of PNG and JPEG headers.
inline std::uint32_t BigEndian(const unsigned char* b, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b[i];
  return v;
}

// Why the bytes of a PNG or JPEG file are not whole (a PNG must run chunk by chunk to IEND, a JPEG past
// its scan to the end marker): the decoders fill a picture cut short with grey, or leave its last rows
// out, without a word. Empty when they are whole, and for other files.
std::string ImageCutShortBytes(std::string_view bytes);

}  // namespace engine
