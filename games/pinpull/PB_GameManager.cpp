/*
 * Swaps the level in play and runs the banner and ad calls that go with each change. NextLevel and
 * ResetLevel set their state first and then call LoadLevel, whose delayed part reads it.
 */
#include "games/pinpull/PB_GameManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Templates.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/pinpull/PB_Loading.hpp"
#include "games/pinpull/PB_UIController.hpp"
#include "games/pinpull/PB_Utils.hpp"
#include "games/pinpull/PinPullServices.hpp"
#include "games/pinpull/rules/PinLevel.hpp"

namespace Quorvale::PinPull {

void PB_GameManager::LoadLevel() {
  if (PB_UIController* ui = PB_UIController::Instance()) ui->SetUIInit();
  if (level) engine::Destroy(level->object());
  level = nullptr;
  // The number is read when the delay ends, not when LoadLevel is called. If the template is
  // missing, level stays null and Replay stays set for the next load.
  engine::Tweens::DelayedCall(*this, 0.1f, [this] {
    const engine::Template* t = engine::Resources::Load(Rules::LevelPath(PB_Utils::level));
    engine::SceneObject* o = t ? engine::Instantiate(t, &transform()) : nullptr;
    if (!o) {
      engine::Log::Error("PB_GameManager: no level template " + Rules::LevelPath(PB_Utils::level));
      return;
    }
    level = o->GetComponent<PB_LevelManager>();
    PinPullServices::HideBanner();
    PinPullServices::ShowBanner(false, true);
    // Cleared once used, so only the load that follows a reset takes the replay branch.
    if (Replay) {
      PinPullServices::OpenFullAdsOnReplay();
      Replay = false;
    } else if (PB_Loading::isShowAd) {
      PinPullServices::OpenFullAdsBySeconds();
    }
    PB_Loading::isShowAd = true;
    PinPullServices::OnPlayingGame(PB_Utils::level);
  });
}

void PB_GameManager::NextLevel() {
  PinPullServices::HideBanner();
  PB_Utils::LEVELNAME(PB_Utils::levelName + 1);
  PB_Utils::LEVEL(PB_Utils::level + 1);
  LoadLevel();
}

void PB_GameManager::ResetLevel() {
  Replay = true;
  PinPullServices::HideBanner();
  LoadLevel();
}

}  // namespace Quorvale::PinPull
