/*
 * Connects the game's buttons to the board and keeps the level's name, the progress bar and the
 * undo count up to date. Undo is free three times per level and then costs a rewarded video;
 * skipping costs one each time. For a video, the board acts only in the reward's callback, and the
 * "no video" notice appears if none could be shown. The end screens and notices are opened from
 * here too.
 */
#include "games/tripletile/UIController.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/tripletile/Board.hpp"
#include "games/tripletile/PoolingSystem.hpp"
#include "games/tripletile/Popup.hpp"
#include "games/tripletile/SoundManager.hpp"
#include "games/tripletile/rules/TileLevel.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/HubServices.hpp"

namespace Quorvale::Tesselot {
using namespace engine;

void UIController::SetLevelName(int pLevel) {
  if (levelName) levelName->SetText(LevelText(pLevel));
  putbackTimes = 3;
  if (putbackText) putbackText->SetText("3");
}

void UIController::UpdateFilled(int current) {
  if (!filled) return;
  // At least 1, so an empty level does not divide by zero. With 100 tiles, a current of 25 gives
  // 25 / 100 * 530 = 132.5, and anything above 100 stays at 530.
  const float max = static_cast<float>(std::max(MaxTiles, 1));
  const float w = std::min(static_cast<float>(current), max) / max * 530.f;
  Tweens::SizeDelta(*filled, {w, 28}, 0.2f);
}

void UIController::CheckPutbackButton() {
  putbackEnabled = board && board->CanPutback();
  if (putbackImg) putbackImg->color = putbackEnabled ? Color::White() : putbackInactive;
}

void UIController::PutbackButton() {
  if (!board) return;
  if (putbackTimes > 0) {
    // Checked afresh on each tap, so a refused undo does not use up a free one.
    CheckPutbackButton();
    if (!putbackEnabled) {
      if (cannotbackthismovment) cannotbackthismovment->OnShow();
      Log::Error("You cannot back this movement");
      return;
    }
    --putbackTimes;
    // The last free undo takes the count from 1 to 0, and the badge then reads "Ad".
    if (putbackText) putbackText->SetText(putbackTimes > 0 ? std::to_string(putbackTimes) : "Ad");
    board->Putback();
    CheckPutbackButton();
    return;
  }
  Log::Error("Watch Ads");
  if (!ADSManager::Instance()) return;
  CheckPutbackButton();
  if (!putbackEnabled) {
    // Nothing to take back: an advertisement would pay for nothing.
    if (cannotbackthismovment) cannotbackthismovment->OnShow();
    return;
  }
  Ref<UIController> self(this);
  // Noted before the video starts. If the board's epoch has changed by the time the reward comes,
  // the undo is dropped and does not touch a different state.
  const int epoch = board->epoch();
  bool shown = ADSManager::Instance()->OpenRewardedAd({*this,
                                                       [self, epoch] {
                                                         if (!self || !self->board || self->board->epoch() != epoch)
                                                           return;
                                                         self->board->Putback();
                                                         self->CheckPutbackButton();
                                                         if (SoundManager* s = SoundManager::Instance())
                                                           s->PlayVFX(s->Tesselot_reward);
                                                       }},
                                                      false, true);
  if (!shown && noads) noads->OnShow();
}

void UIController::ResetGame() {
  // The pool goes first, so that the level is laid out again with the same tiles.
  if (PoolingSystem* p = PoolingSystem::Instance()) p->ResetPool();
  if (board) board->GenerateLevel();
}

void UIController::NextLevel() {
  if (!ADSManager::Instance()) return;
  Ref<UIController> self(this);
  bool shown = ADSManager::Instance()->OpenRewardedAd({*this,
                                                       [self] {
                                                         if (self && self->board) self->board->NextLevel();
                                                       }},
                                                      false, true);
  if (!shown && noads) noads->OnShow();
}

void UIController::Home() { HubServices::ReturnToHub(); }

void UIController::ShowWin() {
  if (winUI) winUI->OnShow();
}

void UIController::ShowLose() {
  if (loseUI) loseUI->OnShow();
}

void UIController::ShowNoAds() {
  if (noads) noads->OnShow();
}

void UIController::ShowLevelError() {
  // Written on every opening, as the popup is built with an empty message.
  if (levelErrorText && board) levelErrorText->SetText("This level cannot be played.\nSkip it or go home.");
  if (levelError) levelError->OnShow();
}

}  // namespace Quorvale::Tesselot
