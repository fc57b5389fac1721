#pragma once
// A dot as the stroke operations take it: its grid cell and its world position.
#include "engine/core/Math.hpp"

namespace Trazel {

struct Position {
  engine::Vec2 position;       // grid coordinates (column, row)
  engine::Vec2 positionSpace;  // world position
  Position() = default;
  Position(engine::Vec2 po1, engine::Vec2 po2) : position(po1), positionSpace(po2) {}
};

}  // namespace Trazel
