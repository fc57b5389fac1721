// The colouring game's save file and its category list.
#include "fuzz/FuzzSupport.hpp"
#include "games/pixel/rules/CategoryList.hpp"
#include "games/pixel/rules/SaveFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)Quorvale::PixelArt::ParseSaveText(hubfuzz::Text(data, size));
  (void)Quorvale::PixelArt::ParseCategories(hubfuzz::Text(data, size));
  return 0;
}
