/*
 * Runs the interface around an attempt, from the fading splash through the tutorial popups to the
 * end screens. Start sets the title and fades the splash, and LevelStart follows when the fade
 * completes. Replay and next level both pass through OpenSplashScreen, which changes the level
 * once the curtain is up and then closes the end screens.
 */
#include "games/pinpull/PB_UIController.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_LevelManager.hpp"
#include "games/pinpull/PB_Loading.hpp"
#include "games/pinpull/PB_ProgressCollect.hpp"
#include "games/pinpull/PB_Screens.hpp"
#include "games/pinpull/PB_SoundManager.hpp"
#include "games/pinpull/PB_Utils.hpp"
#include "games/pinpull/PinPullServices.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"

namespace Quorvale::PinPull {

void PB_UIController::Start() {
  if (fpsText) fpsText->object().SetActive(PinPullServices::IsDebug());
  SetUIInit();
}

void PB_UIController::Update() {
  // A running average that moves a tenth of the way to the newest frame time: from 0, steady
  // frames of 0.02 s give 0.002, then 0.0038, so the shown FPS starts high and settles at about
  // 50.
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  if (progressText) {
    // The level's display is searched for only while the reference is empty; until one is found
    // the text is blank.
    if (!shownProgress_)
      if (PB_LevelManager* level = PB_LevelManager::Exists() ? PB_LevelManager::Instance() : nullptr)
        shownProgress_ = level->object().GetComponentInChildren<PB_ProgressCollect>();
    progressText->SetText(shownProgress_ ? shownProgress_->text : "");
  }
  if (deltaTime != 0 && fpsText)
    fpsText->SetText("FPS: " + std::to_string(static_cast<int>(std::ceil(1.f / deltaTime))));
}

void PB_UIController::SetUIInit() {
  if (levelName) levelName->SetText("LEVEL " + std::to_string(PB_Utils::levelName));
  CloseSplashScreen([this] { LevelStart(); });
}

void PB_UIController::LevelStart() {
  // These choices go by level, which PB_Utils::LEVEL can wrap, while the title shows levelName.
  if (PB_Utils::level == 3) {
    if (GM_Utils::SHOWRATEME)
      isShowRate = true;
    else if (rateUI)
      rateUI->Open();  // as the other games do at their third level
  }
  engine::Ref<engine::SceneObject> popup = PB_Utils::level == 2    ? lv2
                                           : PB_Utils::level == 4  ? lv14
                                           : PB_Utils::level == 15 ? lv15
                                                                   : nullptr;
  if (popup) ShowPopup(*popup, "", nullptr);
}

void PB_UIController::OpenSplashScreen(std::function<void()> ac) {
  // The level change runs first and the end screens close after it, both in the same callback.
  auto finish = [this, ac = std::move(ac)] {
    if (ac) ac();
    CloseAllUI();
  };
  if (!SplashScreen) {
    engine::Tweens::DelayedCall(*this, 0.3f, finish);
    return;
  }
  SplashScreen->object().SetActive(true);
  SplashScreen->fillAmount = 0;
  engine::Tweens::Fade(*SplashScreen, 1.f, 0.3f).OnComplete(finish);
}

void PB_UIController::CloseSplashScreen(std::function<void()> ac) {
  if (!SplashScreen) {
    engine::Tweens::DelayedCall(*this, 0.6f, std::move(ac));
    return;
  }
  engine::Ref<engine::Image> splash = SplashScreen;
  // The 0.3 s wait and 0.3 s fade add up to the 0.6 s used without a splash, so the callback comes
  // at the same time either way.
  engine::Tweens::Fade(*SplashScreen, 0.f, 0.3f).SetDelay(0.3f).OnComplete([splash, ac = std::move(ac)] {
    if (splash) splash->object().SetActive(false);
    if (ac) ac();
  });
}

void PB_UIController::OpenWinGame() {
  PB_GameController* gc = PB_GameController::Instance();
  if (!gc || !gc->isWin) return;
  gc->winShown = true;
  engine::Ref<PB_Win> win = winUI;
  auto showWin = [win] {
    if (win) win->OnShow();
  };
  // Level names 5, 10, 15 and so on show the pin offer first and hand it the win screen as what
  // follows.
  if (PB_Utils::levelName % 5 == 0 && rewarded)
    rewarded->OnShow(showWin);
  else
    showWin();
}

void PB_UIController::OpenLoseGame() {
  PB_GameController* gc = PB_GameController::Instance();
  // A loss needs an attempt that has ended without a win; otherwise neither the sound nor the
  // screen comes.
  if (!gc || gc->isWin || !gc->isEnd) return;
  if (PB_SoundManager* s = PB_SoundManager::Instance()) s->PlayLose();
  if (loseUI) loseUI->OnShow();
}

void PB_UIController::CloseAllUI() {
  if (winUI) winUI->OnClose();
  if (loseUI) loseUI->OnClose();
}

void PB_UIController::OnClickReplayGame() {
  engine::Tweens::DelayedCall(*this, 0.1f, [this] {
    OpenSplashScreen([replay = replayLevel] {
      if (replay) replay();
    });
  });
}

void PB_UIController::OnClickNextGame() {
  engine::Ref<PB_UIController> self(this);
  PinPullServices::OpenRewardedAd({*this,
                                   [self] {
                                     // The reward may arrive after the interface is gone, so the
                                     // reference is checked before it is used.
                                     if (!self) return;
                                     engine::Tweens::DelayedCall(*self, 0.1f, [self] {
                                       self->OpenSplashScreen([next = self->nextLevel] {
                                         if (next) next();
                                       });
                                     });
                                   }},
                                  false, false);
}

void PB_UIController::ClickHome() {
  // The callback captures nothing because it destroys the template's root, which carries
  // PB_Loading and has this interface below it.
  engine::Tweens::DelayedCall(*this, 0.1f, [] {
    if (PB_Loading* l = PB_Loading::Instance()) engine::Destroy(l->object());
    if (PB_SoundManager* s = PB_SoundManager::Instance()) engine::Destroy(s->object());
    HubServices::ReturnToHub();
  });
}

}  // namespace Quorvale::PinPull
