// A triple-tile level drawn in the Tiled map format: read, judged whole, then turned into places.
#include "fuzz/FuzzSupport.hpp"
#include "games/tripletile/fuzz/ParsedLevelCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return hubfuzz::CheckParsedLevel(Quorvale::Tesselot::ParseTiledMap(hubfuzz::Text(data, size)));
}
