#pragma once
// The seam game's board: a button per lamp of the row the shown level plays.
#include "tests/testgames/seamgame/LampRow.hpp"

namespace engine {
class SceneObject;
}

namespace seamgame {

// Lamp buttons "SeamLamp0", "SeamLamp1", ... on `canvas`, over a fresh row.
void AddLamps(engine::SceneObject& canvas);
// The row the level built last plays; none before one is built (or after the statics' reset).
const LampRow* ShownRow();
void ResetLamps();

}  // namespace seamgame
