// The colouring game's picture files, read whole.
#include "fuzz/FuzzSupport.hpp"
#include "games/pixel/rules/PictureInformation.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)Quorvale::PixelArt::ParsePictureFile(hubfuzz::Text(data, size));
  return 0;
}
