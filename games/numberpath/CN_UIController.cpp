/*
 * Puts game state on the screen as texts and icons, and turns button presses into calls on the
 * game manager, the popups or the hub. Widgets and popups are tested for null before use, so a
 * screen that lacks one skips that step. The static changeSkin_ ties ChangeSkin to the living
 * screen: Start sets it, OnDestroy clears it, and a skin change raised outside that span does
 * nothing.
 */
#include "games/numberpath/CN_UIController.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/numberpath/CN_GameManager.hpp"
#include "games/numberpath/CN_LevelSelectUI.hpp"
#include "games/numberpath/CN_Messages.hpp"
#include "games/numberpath/CN_PopupTutorial.hpp"
#include "games/numberpath/CN_WinPopup.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::ChainsNumber {
using namespace engine;

void CN_UIController::Start() {
  SetInstance();
  // The handler is static and could outlast this screen, so it holds a checked reference.
  Ref<CN_UIController> self(this);
  changeSkin_ = [self](const std::string& skin) {
    if (self) self->SetSkin(skin);
  };
}

void CN_UIController::OnDestroy() {
  changeSkin_ = nullptr;
  SingletonComponent::OnDestroy();
}

void CN_UIController::SetLevelText(int32_t level) {
  if (pLevelText) pLevelText->text = "LEVEL " + std::to_string(level);
  ShowRate();
}

void CN_UIController::SetCountNumberText(int32_t count) {
  if (countNumberText) countNumberText->text = "MAX: " + std::to_string(count);
}

void CN_UIController::SetMovementText(int32_t count) {
  if (pMovementText) pMovementText->text = std::to_string(count);
}

// The badge and the ad icon take turns: 3 shows the badge with "3", while 0 or less hides it and
// shows the icon. The old text stays in the hidden badge.
void CN_UIController::UpdateHint(int32_t value) {
  if (pIconAdHint) pIconAdHint->SetActive(value <= 0);
  if (pHintNumber) pHintNumber->SetActive(value > 0);
  if (pHintText && value > 0) pHintText->text = std::to_string(value);
}

// Runs with every SetLevelText, but reads the level from the manager and not from the number
// passed there.
void CN_UIController::ShowRate() {
  if (CN_GameManager::LEVEL() == 3 && !GM_Utils::SHOWRATEME && ratebox) ratebox->Open();
}

void CN_UIController::SplashScreen() {
  if (!splashScreen) return;
  // A flash during an earlier one ends the old fade first, or two tweens would drive the same
  // alpha.
  Tweens::Kill(splashScreen);
  splashScreen->color.a = 0.7f;
  Tweens::Fade(*splashScreen, 0.f, 0.2f);
}

void CN_UIController::OnShowWinUI() {
  if (win) win->OnShow();
}

void CN_UIController::ShowTutorial() {
  if (tutorial) tutorial->OnShow();
}

void CN_UIController::SetLoadError(int32_t level) {
  if (loadError) loadError->SetActive(level > 0);
  if (level > 0 && loadErrorText)
    loadErrorText->text = "Level " + std::to_string(level) + " could not be loaded.\nPick another level from the list.";
}

void CN_UIController::OnHomeClicked() {
  Transform& root = transform();
  // The return to the hub waits for this short tween, so it happens in the completion callback and
  // not inside the click.
  Tweens::Scale(root, 1.f, 0.1f).OnComplete([] { HubServices::ReturnToHub(); });
}

void CN_UIController::OnReplayClicked() {
  Log::Info("Replay Clicked");
  if (CN_GameManager::Exists()) CN_GameManager::Instance()->Setup(false, true);
}

void CN_UIController::OnStoreClicked() { Log::Info("Store Clicked"); }

void CN_UIController::OnHintClicked() {
  Log::Info("Hint Clicked");
  CN_GameManager* gm = CN_GameManager::Exists() ? CN_GameManager::Instance() : nullptr;
  // Guided already (levels 1 and 2, or a hint taken), or no board to guide: nothing is spent.
  if (!gm || gm->rules.isInTutorial || !gm->isFinishLoad || gm->win) {
    UpdateHint(CN_GameManager::HINT());
    return;
  }
  if (CN_GameManager::HINT() <= 0) {
    Log::Info("SHOW ADS");
    // The ad may end after the game has closed, so the reward checks that the manager still
    // exists.
    Ref<CN_GameManager> target(gm);
    // The count is left alone here, as the ad pays for this one hint. With no ad manager, or when
    // no ad opens, shown is false and the player gets a toast instead.
    const bool shown = ADSManager::Instance() && ADSManager::Instance()->OpenRewardedAd({*this,
                                                                                         [target] {
                                                                                           if (target)
                                                                                             target->OnShowHint();
                                                                                         }},
                                                                                        false, false);
    if (!shown && Toast::Instance()) Toast::Instance()->Show(kNoAdsText);
  } else {
    // The hint is paid for before it is shown. Going from 1 to 0, the UpdateHint below then swaps
    // the badge for the ad icon.
    CN_GameManager::HINT(CN_GameManager::HINT() - 1);
    gm->OnShowHint();
  }
  UpdateHint(CN_GameManager::HINT());
}

void CN_UIController::OnPreviousMovementClicked() {
  Log::Info("Previous Clicked");
  if (CN_GameManager::Exists()) CN_GameManager::Instance()->OnPreviousMovementShow();
}

void CN_UIController::OnOpenLevelUI() {
  if (levelselect) levelselect->OnShow();
}

void CN_UIController::OnCloseLevelUI() {
  if (levelselect) levelselect->OnClose();
}

void CN_UIController::SetSkin(const std::string& skin) {
  if (!CN_GameManager::Exists()) return;
  const CN_Data::Skin* s = CN_GameManager::Instance()->GetSkinButton(skin);
  // An unknown skin name leaves the present sprites in place.
  if (!s) return;
  if (homeBtn) homeBtn->sprite = s->skin.homBtn;
  if (hintBtn) hintBtn->sprite = s->skin.hintBtn;
  if (replayBtn) replayBtn->sprite = s->skin.replayBtn;
  if (previousBtn) previousBtn->sprite = s->skin.backBtn;
  if (storeBtn) storeBtn->sprite = s->skin.storeBtn;
}

void CN_UIController::SetBgSkin(SpriteRef sprite) {
  // A null sprite keeps the current background, so the screen does not go blank.
  if (backgroundImage && sprite) backgroundImage->sprite = std::move(sprite);
}

}  // namespace Quorvale::ChainsNumber
