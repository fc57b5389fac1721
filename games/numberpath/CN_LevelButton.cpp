/*
 * Ties a list entry to a level number: a click on an unlocked entry makes that level current,
 * rebuilds the board and closes the list. SetLevelButton runs again at each page turn, so it drops
 * the old listener first; otherwise one click would run the handler several times.
 */
#include "games/numberpath/CN_LevelButton.hpp"

#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/numberpath/CN_GameManager.hpp"
#include "games/numberpath/CN_UIController.hpp"

namespace Quorvale::ChainsNumber {
using namespace engine;

void CN_LevelButton::SetLevelButton(int32_t id, bool, bool passed) {
  if (!btn) btn = object().GetComponent<Button>();
  if (!background) background = object().GetComponent<Image>();
  if (!levelText && transform().childCount() > 0) levelText = transform().GetChild(0).object().GetComponent<Text>();
  if (btn) btn->onClick.RemoveAllListeners();
  ID = id;
  isLocked = !passed;
  if (levelText) levelText->text = std::to_string(id);
  Ref<CN_LevelButton> self(this);
  if (btn)
    btn->onClick.AddListener([self] {
      if (self) self->OnLevelButtonClicked();
    });
}

void CN_LevelButton::OnLevelButtonClicked() {
  if (isLocked) return;
  // The level must be set before Setup, which loads whatever LEVEL() returns.
  CN_GameManager::LEVEL(ID);
  if (CN_GameManager::Exists()) CN_GameManager::Instance()->Setup(true, false);
  if (CN_UIController::Exists()) CN_UIController::Instance()->OnCloseLevelUI();
}

}  // namespace Quorvale::ChainsNumber
