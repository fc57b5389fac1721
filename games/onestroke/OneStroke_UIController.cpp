#include "games/onestroke/OneStroke_UIController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/onestroke/OneStroke_GameManager.hpp"
#include "games/onestroke/OneStroke_LevelSelectedUI.hpp"
#include "games/onestroke/OneStroke_Popup.hpp"
#include "games/onestroke/OneStroke_PopupWin.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/HubServices.hpp"

namespace Quorvale::OneStroke {
using namespace engine;

namespace {
void ShowBadge(Text* text, int n) {
  if (!text) return;
  text->text = std::to_string(n);
  if (SceneObject* badge = text->object().parentObject()) badge->SetActive(n > 0);
}
OneStroke_GameManager* Manager() {
  return OneStroke_GameManager::Exists() ? OneStroke_GameManager::Instance() : nullptr;
}
}  // namespace

void OneStroke_UIController::ShowWinPopup() {
  if (winPopup) winPopup->OnShow();
}

void OneStroke_UIController::UpdateHintText(int hintCount) {
  ShowBadge(HintCount, hintCount);
  if (adIconHint) adIconHint->SetActive(hintCount <= 0);
}

void OneStroke_UIController::UpdateBackText(int backCount) { ShowBadge(BackCount, backCount); }

void OneStroke_UIController::PreviousOnClick() {
  if (auto* gm = Manager()) gm->UndoMovement();
}

void OneStroke_UIController::HintOnClick() {
  if (auto* gm = Manager()) gm->ShowHint();
}

void OneStroke_UIController::OpenSplashScreen() {
  if (levelName) levelName->text = "Level " + std::to_string(OneStroke_GameManager::pLevel);
  if (!splashScreen) return;
  Image* splash = splashScreen;
  Tweens::Kill(splash);
  splash->object().SetActive(true);
  splash->color.a = 0.6f;
  Tweens::Fade(*splash, 0.f, 0.2f).OnComplete([splash] { splash->object().SetActive(false); });
}

void OneStroke_UIController::OpenLevelSelect() {
  OpenSplashScreen();
  if (levelSelect) levelSelect->object().SetActive(true);
}

void OneStroke_UIController::BackToGame() {
  OpenSplashScreen();
  HideLevelSelect();
}

void OneStroke_UIController::HideLevelSelect() {
  if (levelSelect) levelSelect->object().SetActive(false);
}

void OneStroke_UIController::Tutorial() { OpenPopupLevel1(); }

void OneStroke_UIController::OpenPopupLevel1() {
  if (popupLevel1) popupLevel1->OnShow("");
}

void OneStroke_UIController::ShowNotify(const std::string& noti) {
  if (popupNotify) popupNotify->OnShow(noti);
}

void OneStroke_UIController::ShowTutorialRepeat() {
  if (tutorialRepeat) tutorialRepeat->OnShow("");
}

void OneStroke_UIController::ShowTutorialDir() {
  if (tutorialDir) tutorialDir->OnShow("");
}

void OneStroke_UIController::ReplayOnClick() {
  Log::Info("Replay game");
  if (auto* gm = Manager()) gm->SetUp(false, true);
}

void OneStroke_UIController::BackToGameHub() {
  Tweens::DelayedCall(*this, 0.1f, [] { HubServices::ReturnToHub(); });
}

void OneStroke_UIController::OpenADS() {
  if (ADSManager::Instance()) ADSManager::Instance()->OpenRewardedAd({*this, [] {}}, false, false);
}

}  // namespace Quorvale::OneStroke
