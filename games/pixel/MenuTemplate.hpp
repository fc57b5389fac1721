#pragma once
// The game's screens built in code: the main screen (top bar, the four menus, the navigation bar),
// the popups, and the controllers that move them.
namespace engine {
class SceneObject;
}

namespace Quorvale::PixelArt {

// Slices of the menus' stretched pictures.
void RegisterMenuArt();
// A full screen "game" for the colouring screen's contents, under the canvas.
engine::SceneObject& BuildGameScreen(engine::SceneObject& canvas);
// The main screen and the popups, above the screens; the controllers on `root`.
void BuildMenus(engine::SceneObject& root, engine::SceneObject& canvas, engine::SceneObject& gameScreen);

}  // namespace Quorvale::PixelArt
