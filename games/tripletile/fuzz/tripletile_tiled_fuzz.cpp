// A triple-tile level drawn in the Tiled map format: read, judged whole, then turned into places.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "games/tripletile/rules/TileLevel.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::Tesselot;
  const auto level = ParseTiledMap(hubfuzz::Text(data, size));
  if (!level || !Validate(*level).empty()) return 0;
  const LevelShape shape = ShapeOf(*level);
  if (shape.Layers() != static_cast<int>(level->layerData.size())) std::abort();
  const int tiles = shape.Tiles();
  if (tiles <= 0 || tiles % 3 != 0) std::abort();
  return 0;
}
