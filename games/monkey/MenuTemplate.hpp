#pragma once
// The game's menu scene "Apelift_MENU" built in code: the main panel, the level select, the
// settings, rate, share and house-mode panels, and the cut scene (inactive). Also the carousel
// level select (not in the menu: the scene holds the single page) and the three-star offer.
#include <string>

namespace engine {
class SceneObject;
}

namespace Quorvale::Monkey {

class LevelButton;
class LevelLockedPopup;
class NewLevelSelect;
class Get3Stars;

// Registers the menu scene and the resets of the menu's statics.
void RegisterMenu();
// Builds the menu scene's objects into the active scene.
void BuildMenuScene();

// Parts, for the scene builders and for tests.
LevelButton& MakeLevelButton(engine::SceneObject& parent, int number, float x, float y);
LevelLockedPopup& BuildLockedPopup(engine::SceneObject& canvas);
engine::SceneObject& BuildLevelSelect(engine::SceneObject& canvas, LevelLockedPopup& locked);
NewLevelSelect& BuildCarousel(engine::SceneObject& canvas, LevelLockedPopup& locked);
engine::SceneObject& BuildCutScene(engine::SceneObject& canvas);
Get3Stars& BuildGet3Stars(engine::SceneObject& canvas);

}  // namespace Quorvale::Monkey
