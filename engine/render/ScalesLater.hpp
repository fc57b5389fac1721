#pragma once
// The scales the game sets an object to later and leaves it at (a clip's pose, a lamp that settles
// bigger after its bounce, a tile that rests smaller in the tray): the warm-up draws the object at each
// of them as well, with the panels closed now, so that coming to rest there rasterises nothing.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class ScalesLater : public Component {
 public:
  std::vector<Vec2> scales;  // local x and y scales

  // Adds `scale` to the object's (once).
  static void Add(SceneObject& object, Vec2 scale);
  std::string TypeName() const override { return "ScalesLater"; }
};

}  // namespace engine
