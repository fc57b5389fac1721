#pragma once
// The one-stroke game's object template "Game/ONESTROKE", built in code.
namespace engine {
class SceneObject;
}

namespace Quorvale::OneStroke {

inline constexpr const char* kTemplatePath = "Game/ONESTROKE";
// The physics layer of the balls' colliders.
inline constexpr int kBallLayer = 8;

// Fills the game's root: world board and pools, hand, sounds, the screen's controls and popups.
void BuildOneStroke(engine::SceneObject& root);
// Registers the template, the statics' reset and the sprite borders.
void RegisterOneStroke();

}  // namespace Quorvale::OneStroke
