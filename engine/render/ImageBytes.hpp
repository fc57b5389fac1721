#pragma once
// Checks on a picture file's bytes made before its decoder sees them.
#include <string>
#include <string_view>

namespace engine {

// Why the bytes of a PNG or JPEG file are not whole (a PNG must run chunk by chunk to IEND, a JPEG past
// its scan to the end marker): the decoders fill a picture cut short with grey, or leave its last rows
// out, without a word. Empty when they are whole, and for other files.
std::string ImageCutShortBytes(std::string_view bytes);

}  // namespace engine
