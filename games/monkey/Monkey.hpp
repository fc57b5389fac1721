#pragma once
// The monkey rope game: the hub's "Game/MONKEY" template (the loader), the play scene
// "Apelift_PLAY", the statics' reset and the monkey skins' row of the shop.
namespace engine {
class SceneObject;
}

namespace Quorvale::Monkey {

inline constexpr const char* kTemplatePath = "Game/MONKEY";

void RegisterMonkey();
// Builds the play scene's objects into the active scene.
void BuildPlayScene();

}  // namespace Quorvale::Monkey
