#pragma once
// Reads the test path's Tiled map into a level.
#include <optional>

#include "games/tripletile/rules/TileLevel.hpp"

namespace Quorvale::Tesselot {

class LevelUltility {
 public:
  // The level of "Tiled/lvl" followed by pLevel, or none (logged).
  static std::optional<Level> LoadLevelFromTiled(int pLevel);
};

}  // namespace Quorvale::Tesselot
