/*
 * Passes button clicks on to the game manager and the hub, and slides the in-game controls into
 * view. Start brings in restart and skip once, while OnStartupGame runs at every level set-up and
 * brings in the level label and home button again. Widgets left unset are skipped, so a scene may
 * lack some of them.
 */
#include "games/unblock/UnBlock_UIController.hpp"

#include <string>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/unblock/UB_PopupTutorial.hpp"
#include "games/unblock/Unblock_GameManager.hpp"
#include "games/unblock/Unblock_HubLink.hpp"
#include "games/unblock/Unblock_WinPopup.hpp"

namespace Quorvale::Unblock {
using namespace engine;

void UnBlock_UIController::Start() {
  HubLink::SetEventRecentGame("Unblock");
  auto seq = Tweens::Sequence(&object());
  if (restartButton) {
    restartButton->anchoredPosition.x = -500;
    seq.Join(Tweens::AnchorX(*restartButton, -255, 0.2f));
  }
  if (skipButton) {
    skipButton->anchoredPosition.x = 500;
    seq.Join(Tweens::AnchorX(*skipButton, 255, 0.2f));
  }
}

void UnBlock_UIController::SetLevelText(int32_t pLevel) {
  if (levelName) levelName->text = std::to_string(pLevel);
}

// Runs again on every restart and skip, so running tweens are killed before the widgets are put
// back at their starting points.
void UnBlock_UIController::OnStartupGame() {
  if (inGameUI) inGameUI->SetActive(true);
  auto seq = Tweens::Sequence(&object());
  if (levelHolder) {
    Tweens::Kill(levelHolder);
    levelHolder->anchoredPosition.y = 100;
    seq.Join(Tweens::AnchorY(*levelHolder, 0, 0.3f).SetEase(Ease::Linear));
  }
  if (homeButton) {
    Tweens::Kill(homeButton);
    homeButton->anchoredPosition.x = -800;
    seq.Join(Tweens::AnchorX(*homeButton, -400, 0.3f));
  }
}

void UnBlock_UIController::OpenWinUI() {
  if (winUI) winUI->OnShow();
  // OnStartupGame switches this back on when the next level is set up.
  if (inGameUI) inGameUI->SetActive(false);
}

void UnBlock_UIController::OnRestartClicked() {
  if (auto* gm = Unblock_GameManager::Instance()) gm->SetUp(false, true);
}

void UnBlock_UIController::OnSkipClicked() {
  const bool shown =
      HubLink::OpenRewardedAd({*this, [] {
                                 // The new level must be set, and with it stored, before SetUp,
                                 // which places whatever level is current.
                                 Unblock_GameManager::LevelCurrent(Unblock_GameManager::LevelCurrent() + 1);
                                 if (auto* gm = Unblock_GameManager::Instance()) gm->SetUp(false, false);
                               }});
  if (!shown) HubLink::ShowToast(HubLink::kNoAdsText);
}

void UnBlock_UIController::OnHomeClicked() {
  Transform& root = transform();
  // Ends tweens on the root first, so that none competes with the scaling that leads back to the
  // hub.
  Tweens::Kill(&root);
  Tweens::Scale(root, 1.f, 0.1f).OnComplete([] { HubLink::ReturnToHub(); });
}

void UnBlock_UIController::OnTutorialClicked() {
  if (tutorialPopup) tutorialPopup->OnShow();
}

}  // namespace Quorvale::Unblock
