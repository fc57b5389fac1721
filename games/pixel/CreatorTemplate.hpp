#pragma once
// The creator screen inside the "create" menu, and its controller on the game's root.
namespace engine {
class SceneObject;
}

namespace Quorvale::PixelArt {

void BuildCreator(engine::SceneObject& root, engine::SceneObject& menu);

}  // namespace Quorvale::PixelArt
