#pragma once
// The light game's object template "Game/LIGHT", built in code, and its registration.
namespace engine {
class SceneObject;
}

namespace Quorvale::Brenlow::Puzzle {

inline constexpr const char* kTemplatePath = "Game/LIGHT";

void BuildLight(engine::SceneObject& root);
// Registers the template, the sliced art and the statics' reset.
void RegisterLight();

}  // namespace Quorvale::Brenlow::Puzzle
