/*
 * Dresses one level button for its state and turns a press into a level start. Init writes the
 * level number and picks one label and background; the press handler checks the unlocked level
 * again before it asks the manager to set up that level.
 */
#include "games/onestroke/OneStroke_LevelButton.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/onestroke/OneStroke_GameManager.hpp"

namespace Quorvale::OneStroke {
using namespace engine;

void OneStroke_LevelButton::Init(int32_t id, bool current, bool passed, bool locked) {
  ID = id;
  for (Text* t : {levelPassed, levelCurrent, levelLocked})
    if (t) t->text = std::to_string(id);
  auto only = [this](Text* shown, const std::string& sprite) {
    for (Text* t : {levelPassed, levelCurrent, levelLocked})
      if (t) t->object().SetActive(t == shown);
    if (buttonBackground) buttonBackground->SetSprite(sprite);
  };
  const OneStroke_Data& data =
      OneStroke_GameManager::Exists() ? OneStroke_GameManager::Instance()->data : OneStroke_Data{};
  // These are separate ifs, so when several flags are set the last true one wins: current over
  // passed over locked.
  if (locked) only(levelLocked, data.btnLockedSprite);
  if (passed) only(levelPassed, data.btnPassedSprite);
  if (current) only(levelCurrent, data.btnCurrentSprite);
  if (button) {
    // Init runs again on the same button at each stage turn; without this, one press would start
    // the level several times.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { LevelButtonOnClicked(); });
  }
}

void OneStroke_LevelButton::LevelButtonOnClicked() {
  if (ID > OneStroke_GameManager::LevelUnlock) {
    Log::Info("Level Locked");
    return;
  }
  OneStroke_GameManager::LevelCurrent(ID);
  if (OneStroke_GameManager::Exists()) OneStroke_GameManager::Instance()->SetUp(true, false);
}

}  // namespace Quorvale::OneStroke
