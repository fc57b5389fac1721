#pragma once
// The size of the game's canvas in its own units, which the screen and its panels slide by.
#include "engine/core/Math.hpp"

namespace engine {
class Component;
}

namespace Quorvale::Brenlow::Puzzle::UI {

// The size of the canvas above `c` (1080 x 1920 when there is none, or it has no size yet).
engine::Vec2 CanvasSize(const engine::Component& c);

}  // namespace Quorvale::Brenlow::Puzzle::UI
