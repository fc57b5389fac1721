#pragma once
// Static settings of the running game, kept after the game object is gone.
#include <cstdint>

#include "engine/core/Math.hpp"

namespace Quorvale::RollBall {

struct CONFIG {
  static inline int32_t SIZEOFUNIT = 100;  // the tile pitch in hundredths of a world unit
  static inline engine::Vec2 offset{};     // the board offset of the last board build
  static inline bool isInTutorial = false;
  static void Reset() {
    SIZEOFUNIT = 100;
    offset = {};
    isInTutorial = false;
  }
};

}  // namespace Quorvale::RollBall
