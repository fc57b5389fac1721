#pragma once
// The game's object template "Game/Jewel", built in code, and its registration.
namespace engine {
class SceneObject;
}

namespace Quorvale::BlockFit {

inline constexpr const char* kTemplatePath = "Game/Jewel";

void BuildBlockFit(engine::SceneObject& root);
// Registers the template and the resets of the game's statics.
void RegisterBlockFit();
// Back to first-start values, for tests and the engine's resets.
void ResetStatics();

}  // namespace Quorvale::BlockFit
