#pragma once
// The game's object template "Game/NUMBERCHAIN", built in code, and its registration with the hub.
#include <functional>
#include <string>

#include "engine/core/Math.hpp"

namespace engine {
class SceneObject;
class Button;
}  // namespace engine

namespace Quorvale::ChainsNumber {

class CN_UIController;
class CN_WinPopup;
class CN_PopupTutorial;
class CN_LevelSelectUI;

inline constexpr const char* kTemplatePath = "Game/NUMBERCHAIN";

void BuildNumberChain(engine::SceneObject& root);
// The game's buttons: an image with a click handler and the game's press effect.
engine::Button& GameButton(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                           engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, std::function<void()> onClick);
// A caption centred on a button.
void Caption(engine::SceneObject& on, const std::string& text, int size);
CN_WinPopup& BuildWinPopup(engine::SceneObject& canvas);
CN_PopupTutorial& BuildTutorialPopup(engine::SceneObject& canvas);
CN_LevelSelectUI& BuildLevelSelect(engine::SceneObject& canvas, CN_UIController& ui);

// Registers the template and the game's statics' reset.
void RegisterNumberPath();

}  // namespace Quorvale::ChainsNumber
