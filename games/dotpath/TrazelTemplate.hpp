#pragma once
// The game's object template "Game/TRZ", built in code, and its registration.
#include <string>

namespace engine {
class SceneObject;
}

namespace Trazel {

inline const std::string kTemplatePath = "Game/TRZ";
inline const std::string kArt = "Trazel/art/";

class UIController;
class GameManager;

void BuildTrazel(engine::SceneObject& root);
// The interface canvas with every screen and dialog (TrazelTemplateUI.cpp).
void BuildTrazelUI(engine::SceneObject& root, UIController& ui, GameManager& gm);
// Registers the template and the statics reset.
void RegisterTrazel();
// Clears every static the game keeps (tests, and a new entry after the game was destroyed).
void ResetStatics();

}  // namespace Trazel
