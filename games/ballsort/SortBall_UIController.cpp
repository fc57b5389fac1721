/*
 * Passes calls between the game, the buttons and the panels, and keeps no game state of its own.
 * Panels and texts are optional pointers tested before use, so an interface without one of them
 * skips that action. Changes to the board are handed to SortBall_GameManager, which is looked up
 * at each call. Work that must wait for a popup or a delay is passed on as a callback.
 */
#include "games/ballsort/SortBall_UIController.hpp"

#include <cstdio>

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/ballsort/SortBall_GameManager.hpp"
#include "games/ballsort/SortBall_LevelSelectedUI.hpp"
#include "games/ballsort/SortBall_Pooling.hpp"
#include "games/ballsort/SortBall_PopupController.hpp"
#include "games/ballsort/SortBall_PopupWin.hpp"
#include "games/ballsort/SortBall_RewardedSkin.hpp"
#include "games/ballsort/SortBall_Settings.hpp"
#include "games/ballsort/SortBall_StoreManager.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"

namespace Quorvale::SortBall {

namespace {
SortBall_GameManager* Manager() { return SortBall_GameManager::Instance(); }
}  // namespace

void SortBall_UIController::WaitForAction(float delay, std::function<void()> action) {
  // An empty action schedules nothing.
  if (action) engine::Tweens::DelayedCall(*this, delay, std::move(action));
}

void SortBall_UIController::SetText(int pLevel) {
  char buf[32];
  // Pads to three digits, so level 7 reads "LEVEL 007", while 1234 keeps all four. The buffer has
  // room for any int.
  std::snprintf(buf, sizeof buf, "LEVEL %03d", pLevel);
  if (levelPlay) levelPlay->SetText(buf);
  ShowRate();
}

void SortBall_UIController::ShowRate() {
  // Tests the manager's static pLevel and not the number given to SetText, so pLevel must be up to
  // date before SetText is called.
  if (SortBall_GameManager::pLevel == 3 && !GM_Utils::SHOWRATEME && ratebox) ratebox->Open();
}

void SortBall_UIController::SetUndoCount(int count) {
  if (playBackText) playBackText->SetText(std::to_string(count));
}

void SortBall_UIController::OpenSlashScreen() {
  if (!splashScreen) return;
  // Stops a fade still running, so that a second flash starts again from 0.5 and is not pulled
  // down by the first.
  engine::Tweens::Kill(splashScreen);
  splashScreen->color.a = 0.5f;
  engine::Tweens::Fade(*splashScreen, 0.f, 0.2f);
}

void SortBall_UIController::ShowTutlv1() {
  if (popupController) popupController->ShowTutorialLevel1();
}

void SortBall_UIController::ShowTutorial() {
  // The level selection is closed first so that it does not stay open with the tutorial.
  CloseLevelSelect();
  ShowTutlv1();
}

void SortBall_UIController::ShowSettings() {
  if (settings) settings->OnShow();
}

void SortBall_UIController::ShowLevelSelected() {
  OpenSlashScreen();
  if (levelSelectedUI) levelSelectedUI->object().SetActive(true);
}

void SortBall_UIController::BackGameOnClick() {
  CloseLevelSelect();
  OpenSlashScreen();
}

void SortBall_UIController::CloseLevelSelect() {
  if (levelSelectedUI) levelSelectedUI->object().SetActive(false);
}

void SortBall_UIController::OpenADS() {
  // No reward callback is given, so watching this advertisement triggers nothing here.
  if (ADSManager::Instance()) ADSManager::Instance()->OpenRewardedAd(nullptr, false, false);
}

void SortBall_UIController::ShowPopup(const std::string& text) {
  if (popupController) popupController->ShowNotify(text, nullptr);
}

void SortBall_UIController::ShowCannotAddMoreTube() { ShowPopup("You cannot add more tube!!"); }
void SortBall_UIController::ADSNotExist() { ShowPopup("AD is not available!!"); }
void SortBall_UIController::ShowCannotBackMovement() { ShowPopup("You cannot back to previous movement!!"); }

void SortBall_UIController::ShowLevelFailed(int level) {
  if (!popupController) return;
  popupController->ShowNotify(
      "Level " + std::to_string(level) + " could not be loaded. Press OK for the next level.",
      {*this, [level] {
         // Wraps after the last level: with 100 levels, a failure at 41 leads to 42 and one at 100
         // leads to 1. The number is stored before SetUp starts the level.
         SortBall_GameManager::LevelCurrent(level + 1 > SortBall_GameManager::AllLevel ? 1 : level + 1);
         if (Manager()) Manager()->SetUp(true, false);
       }});
}

void SortBall_UIController::AddTubeOnClick() {
  if (Manager()) Manager()->AddTube();
}

void SortBall_UIController::RewindPlayOnClick() {
  if (Manager()) Manager()->BackRewind();
}

void SortBall_UIController::ShowUIWin() {
  if (!winPopup) return;
  SortBall_PopupWin* win = winPopup;
  // Levels divisible by 5 show the skin offer first: 10 does, 11 goes straight to the win popup.
  // Without an offer panel the win popup always opens directly.
  if (SortBall_GameManager::pLevel % 5 != 0 || !rewardedSkinController) {
    win->OnShow();
    return;
  }
  engine::Ref<SortBall_PopupWin> ref(win);
  // The win popup is handed over as the action to run after the offer. The Ref covers the case
  // that the popup is gone by then.
  rewardedSkinController->OnShow(REWARD_TYPE::BALL, [ref] {
    if (ref) ref->OnShow();
  });
}

void SortBall_UIController::ReplayGameOnClick() {
  if (winPopup) winPopup->OnClose();
  // The pool is reset before SetUp, because the tubes take their balls from it when they are
  // filled.
  if (SortBall_Pooling::Instance()) SortBall_Pooling::Instance()->ResetPool();
  if (Manager()) Manager()->SetUp(false, true);
}

void SortBall_UIController::BackToGameHub() {
  // The pool is reset inside the delayed call, so the balls stay on screen for the 0.1 seconds
  // before the return to the hub.
  WaitForAction(0.1f, [] {
    if (SortBall_Pooling::Instance()) SortBall_Pooling::Instance()->ResetPool();
    HubServices::ReturnToHub();
  });
}

void SortBall_UIController::OpenStoreUI() {
  if (storeBallUI) storeBallUI->OnShow();
}
void SortBall_UIController::CloseStoreUI() {
  if (storeBallUI) storeBallUI->OnClose();
}
void SortBall_UIController::OpenStoreBackgroundUI() {
  if (storeBackgroundUI) storeBackgroundUI->OnShow();
}
void SortBall_UIController::CloseStoreBackgroundUI() {
  if (storeBackgroundUI) storeBackgroundUI->OnClose();
}

void SortBall_UIController::RefreshStore() {
  // Both stores are redrawn, whichever one the tap came from. A store that has built no buttons
  // yet has an empty list, so its refresh does nothing.
  if (storeBallUI) storeBallUI->RefreshSkinStore();
  if (storeBackgroundUI) storeBackgroundUI->RefreshSkinStore();
}

void SortBall_UIController::ShowPopupADS(std::function<void()> action) {
  // Opens no advertisement itself; the action goes to the popup together with the message.
  if (popupController) popupController->ShowNotify("Watch AD to unlock this item", {*this, std::move(action)});
}

}  // namespace Quorvale::SortBall
