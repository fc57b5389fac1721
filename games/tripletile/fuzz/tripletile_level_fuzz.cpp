// The triple-tile level file: read, judged whole, then turned into the places of its stacks.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "games/tripletile/rules/TileLevel.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::Tesselot;
  const auto level = ParseLevel(hubfuzz::Text(data, size));
  if (!level || !Validate(*level).empty()) return 0;
  // A level that passed holds a whole number of triples on every layer it names.
  const LevelShape shape = ShapeOf(*level);
  if (shape.Layers() != static_cast<int>(level->layerData.size())) std::abort();
  const int tiles = shape.Tiles();
  if (tiles <= 0 || tiles % 3 != 0) std::abort();
  return 0;
}
