#pragma once
// The tile, start, finish and ball templates, made from the tile catalogue's kinds and sprites.
#include "games/rollball/RB_GameManager.hpp"

namespace Quorvale::RollBall {

class RB_TilePrefabs {
 public:
  // A tile's drawn size in its own units: the manager's scale makes it one world unit.
  static constexpr float kTileLocal = 100.f / 260.f;
  static constexpr int kTileOrder = 1;
  static constexpr int kBallOrder = 10;
  // Fills the manager's template arrays and sprites; false (logged) when the catalogue is unusable.
  static bool Fill(RB_GameManager& gm);
};

}  // namespace Quorvale::RollBall
