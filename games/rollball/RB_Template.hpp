#pragma once
// The game's object template "Game/ROLLBALL", built in code.
namespace engine {
class SceneObject;
}

namespace Quorvale::RollBall {

inline constexpr const char* kTemplatePath = "Game/ROLLBALL";
void BuildRollBall(engine::SceneObject& root);
void RegisterRollBall();

}  // namespace Quorvale::RollBall
