#pragma once
// The popups of the game, built in code and registered by id.
#include <string>

namespace engine {
class SceneObject;
}

namespace Quorvale::PixelArt {

void BuildPopups(engine::SceneObject& root, engine::SceneObject& canvas);
// Opens a registered popup without data.
void ShowPopup(const std::string& id);

}  // namespace Quorvale::PixelArt
