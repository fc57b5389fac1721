/*
 * Drives the screen around the board, with most button taps acting after a short delay. The doors
 * pace it: MoveDoors slides both and reports through the left one, and StopDoors finishes a slide
 * still running before a new one starts. Level changes store the new level number first and then
 * call the manager's Setup. A widget that is not set just skips its step.
 */
#include "games/rollball/RB_UIController.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/rollball/RB_GameManager.hpp"
#include "games/rollball/RB_Tutorial.hpp"
#include "games/rollball/RB_Win.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::RollBall {
using namespace engine;

namespace {
// Null when no manager exists, so callers must test the result.
RB_GameManager* Manager() { return RB_GameManager::Exists() ? RB_GameManager::Instance() : nullptr; }
}  // namespace

// ---- doors ----

void RB_UIController::StopDoors() {
  // A door still on its way jumps to its end and runs its end step.
  if (reopen_) reopen_.Kill();
  if (windowLeft) Tweens::Kill(windowLeft, true);
  if (windowRight) Tweens::Kill(windowRight, true);
}

// Each door's target is the factor times its own scale, so a mirrored door goes the other way: at
// 2.52, scale 1 ends at x 2.52 and scale -1 at x -2.52.
void RB_UIController::MoveDoors(float factor, float seconds, Action onLeft) {
  if (windowRight) Tweens::LocalMoveX(*windowRight, factor * windowRight->localScale().x, seconds);
  // With no left door there is nothing to wait for, so the end step runs at once and the chain
  // goes on.
  if (!windowLeft) {
    if (onLeft) onLeft();
    return;
  }
  Tweens::LocalMoveX(*windowLeft, factor * windowLeft->localScale().x, seconds).OnComplete([onLeft] {
    if (onLeft) onLeft();
  });
}

void RB_UIController::SequenceCloseAndOpen(Action ac1, Action ac2) {
  StopDoors();
  MoveDoors(kClosedFactor, 0.3f, [this, ac1, ac2] {
    if (ac1) ac1();
    reopen_ = Tweens::DelayedCall(*this, 0.1f, [this, ac2] { OpenDoor(ac2); });
  });
}

void RB_UIController::CloseDoor(Action ac1) {
  StopDoors();
  MoveDoors(kClosedFactor, 0.5f, std::move(ac1));
}

void RB_UIController::OpenDoor(Action ac2) {
  StopDoors();
  MoveDoors(kOpenFactor, 1.f, std::move(ac2));
}

// ---- texts ----

void RB_UIController::ActionDelay(Action ac, float time) {
  // The tween is only a timer here: the action hangs on its end, not on the scale.
  Tweens::Scale(transform(), 1.f, time).OnComplete([ac] {
    if (ac) ac();
  });
}

void RB_UIController::UpdateTextLevel(int32_t level) {
  if (nameLevel) nameLevel->SetText("LEVEL " + std::to_string(level));
  // The popup opens each time level 3's text is set while SHOWRATEME is still false.
  if (level == 3 && !GM_Utils::SHOWRATEME && ratebox) ratebox->Open();
}

void RB_UIController::UpdateMovementCount(int value) {
  if (movementCount) movementCount->SetText(std::to_string(value));
}

void RB_UIController::OpenWin() {
  // The panel waits for the 0.5 s close, so its entrance plays over shut doors.
  CloseDoor([this] {
    if (win) win->OnShow();
  });
}

void RB_UIController::OpenTutorial() {
  if (tutorial) tutorial->OnShow();
}

void RB_UIController::OpenSplashScreen() {
  if (!splash) return;
  Color c = splash->color;
  c.a = 0.7f;
  splash->color = c;
  Tweens::Fade(*splash, 0.f, 0.2f);
}

void RB_UIController::ShowLevelError(int level) {
  // A player's words on the panel; the file and the reason are in the log.
  if (levelErrorText)
    levelErrorText->SetText("Level " + std::to_string(level) +
                            " could not be loaded.\nPlay the next level, or go home.");
  if (levelError) levelError->SetActive(true);
}

void RB_UIController::HideLevelError() {
  if (levelError) levelError->SetActive(false);
}

// ---- buttons ----

void RB_UIController::Next() {
  // The advertisement may outlive this screen, so the callback holds a Ref and tests it before
  // use.
  Ref<RB_UIController> self = this;
  const bool shown = ADSManager::Instance() &&
                     ADSManager::Instance()->OpenRewardedAd({*this,
                                                             [self] {
                                                               if (!self) return;
                                                               self->ActionDelay(
                                                                   [] {
                                                                     RB_GameManager::pLevel(RB_GameManager::level + 1);
                                                                     if (auto* gm = Manager()) gm->Setup(true);
                                                                   },
                                                                   0.1f);
                                                             }},
                                                            false, false);
  if (!shown && Toast::Instance()) Toast::Instance()->Show("ADS is not available");
}

void RB_UIController::Back() {
  // Level 1 has nothing before it.
  if (RB_GameManager::level <= 1) return;
  ActionDelay(
      [] {
        // A second tap before this one acted was let through by the test above: look again.
        if (RB_GameManager::level <= 1) return;
        RB_GameManager::pLevel(RB_GameManager::level - 1);
        if (auto* gm = Manager()) gm->Setup(true);
      },
      0.1f);
}

void RB_UIController::PreviousMovement() {
  ActionDelay(
      [] {
        if (auto* gm = Manager()) gm->OnPreviousMovement();
      },
      0.1f);
}

void RB_UIController::OpenPause() {
  // The pause screen comes up at once with its button at zero; the button begins to grow only
  // after 0.1 s of delay and 0.5 s of closing doors.
  if (pauseScreen) pauseScreen->SetActive(true);
  if (buttonContinue) buttonContinue->SetLocalScale(0.f);
  ActionDelay(
      [this] {
        CloseDoor([this] {
          if (buttonContinue) Tweens::Scale(*buttonContinue, 1.f, 0.3f);
        });
      },
      0.1f);
}

void RB_UIController::ContinueGame() {
  ActionDelay(
      [this] {
        // Shared by both ways out, so a missing button cannot leave the pause screen up.
        auto done = [this] {
          if (pauseScreen) pauseScreen->SetActive(false);
          OpenDoor(nullptr);
        };
        if (buttonContinue)
          Tweens::Scale(*buttonContinue, 0.f, 0.3f).OnComplete(done);
        else
          done();
      },
      0.1f);
}

void RB_UIController::Home() {
  ActionDelay(
      [] {
        if (auto* gm = Manager(); gm && gm->BALL) gm->BALL->SetActive(false);
        if (ADSManager::Instance()) ADSManager::Instance()->HideBanner();
        HubServices::ReturnToHub();
      },
      0.1f);
}

void RB_UIController::NextAfterError() {
  HideLevelError();
  // Never goes past 300: from 42 it moves to 43, from 300 it sets up 300 again.
  RB_GameManager::pLevel(std::min(RB_GameManager::level + 1, 300));
  if (auto* gm = Manager()) gm->Setup(true);
}

}  // namespace Quorvale::RollBall
