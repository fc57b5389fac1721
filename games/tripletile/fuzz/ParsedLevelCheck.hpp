#pragma once
// What both triple-tile level readers must hold to, whichever format the level came in.
#include <cstdlib>
#include <optional>

#include "games/tripletile/rules/TileLevel.hpp"

namespace hubfuzz {

// A level that was read and passed Validate turns into places: one layer of stacks for each layer it
// names, and a whole number of triples in all. Anything else aborts, which the fuzzer reports.
inline int CheckParsedLevel(const std::optional<Quorvale::Tesselot::Level>& level) {
  using namespace Quorvale::Tesselot;
  if (!level || !Validate(*level).empty()) return 0;
  const LevelShape shape = ShapeOf(*level);
  if (shape.Layers() != static_cast<int>(level->layerData.size())) std::abort();
  const int tiles = shape.Tiles();
  if (tiles <= 0 || tiles % 3 != 0) std::abort();
  return 0;
}

}  // namespace hubfuzz
