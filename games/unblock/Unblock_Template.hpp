#pragma once
// The sliding-car game's object template "Game/UNBLOCK", built in code.
namespace engine {
class SceneObject;
}

namespace Quorvale::Unblock {

inline constexpr const char* kTemplatePath = "Game/UNBLOCK";
// The template's cell pitch: a little under the 1.8 default, so that the 6-cell board leaves a margin
// on both sides of the 10.8-unit-wide portrait view instead of touching the screen's edges.
inline constexpr float kBoardPitch = 1.62f;

// Fills the game's root: board, cars' pool, tutorial hand, sounds and the interface.
void BuildUnblock(engine::SceneObject& root);

}  // namespace Quorvale::Unblock

namespace Quorvale {
// Registers "Game/UNBLOCK" with the templates.
void RegisterUnblock();
}  // namespace Quorvale
