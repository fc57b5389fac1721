/*
 * Draws one level button and opens its level when clicked. SetUp can run many times on the same
 * object as pages change, so it undoes the earlier state before applying the new one. Click checks
 * the level against the game manager's progress, then either reports it locked or sets the level
 * and opens the game.
 */
#include "games/dotpath/LevelElement.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/dotpath/GameManager.hpp"
#include "games/dotpath/SoundManager.hpp"
#include "games/dotpath/UIController.hpp"
#include "games/dotpath/rules/LevelFlow.hpp"

namespace Trazel {
using namespace engine;

void LevelElement::SetUp(bool isCurrent) {
  levelUnlocked = Store::GetInt(GameManager::LevelKey, 1);
  if (levelName) levelName->SetText(std::to_string(levelID));
  const LevelButtonLook look = LevelPages::Look(levelID, levelUnlocked);
  if (image) {
    if (look == LevelButtonLook::Locked) image->sprite = locked;
    if (look == LevelButtonLook::Opened) image->sprite = opened;
  }
  if (levelName) levelName->object().SetActive(look != LevelButtonLook::Locked);
  if (lockMark) lockMark->object().SetActive(look == LevelButtonLook::Locked);
  // A button that was current on another page may still be pulsing; without the kill and the reset
  // it would keep its loop and size.
  Tweens::Kill(&transform());
  transform().SetLocalScale({1, 1, 1});
  if (currentMark) currentMark->object().SetActive(isCurrent);
  // Runs after the general look, since it replaces the sprite and blanks the number set above.
  if (isCurrent) {
    if (levelName) levelName->SetText("");
    if (image) image->sprite = current;
    Tweens::Scale(transform(), 1.2f, 0.4f).SetLoops(-1, LoopType::Yoyo);
  }
}

void LevelElement::OnPointerClick(PointerEventData& /*e*/) {
  // The first click makes x 1 and passes; the next makes it 2 and is ignored.
  if (++x > 1) return;
  Click();
}

void LevelElement::OnPointerExit(PointerEventData& /*e*/) { x = 0; }

void LevelElement::Click() {
  if (SoundManager* s = SoundManager::Instance()) s->ClickSound();
  Tweens::Kill(&transform());
  transform().SetLocalScale({1, 1, 1});
  // Targeting the transform lets the Kill calls on it, here and in SetUp, find this sequence too.
  Tweens::Sequence(&object())
      .Append(Tweens::Scale(transform(), 1.2f, 0.05f))
      .Append(Tweens::Scale(transform(), 1.f, 0.05f))
      .SetTarget(&transform());
  GameManager* game = GameManager::Instance();
  UIController* ui = UIController::Instance();
  if (!game || !ui) return;
  if (!LevelPages::Opens(levelID, game->levelUnlockCurrent)) {
    ui->LockedLevel();
    return;
  }
  game->level = levelID;
  // The level must be set before this call, which reads it for the labels and the stored progress.
  game->setLevelText();
  ui->OpenGame();
}

}  // namespace Trazel
