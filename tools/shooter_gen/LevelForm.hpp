#pragma once
// The form a ricochet level is compared by (tools/common/SceneRepeats.hpp): its props in their places
// to a whole unit, or the room mirrored left to right (the gun on the other side; gravity pulls straight
// down). A lone enemy moved along the floor by less than a unit is the level met before. The data test
// and the generator (which redraws a layout that repeats another level) use this one form.
#include <nlohmann/json.hpp>
#include <string>

#include "tools/common/SceneRepeats.hpp"

namespace Gunwick::Design {

inline std::string LevelForm(const nlohmann::json& level) {
  levelrepeats::SceneFormOptions options;
  options.step = 1.f;
  options.mirrorX = true;
  return levelrepeats::SceneForm(level, options);
}

}  // namespace Gunwick::Design
