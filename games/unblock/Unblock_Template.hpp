#pragma once
// The sliding-car game's object template "Game/UNBLOCK", built in code.
namespace engine {
class SceneObject;
}

namespace Quorvale::Unblock {

inline constexpr const char* kTemplatePath = "Game/UNBLOCK";

// Fills the game's root: board, cars' pool, tutorial hand, sounds and the interface.
void BuildUnblock(engine::SceneObject& root);

}  // namespace Quorvale::Unblock

namespace Quorvale {
// Registers "Game/UNBLOCK" with the templates.
void RegisterUnblock();
}  // namespace Quorvale
