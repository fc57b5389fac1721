/*
 * Shows the level's percentage until it first reaches 100, then swaps the number for the badge and
 * ignores later values.
 */
#include "games/pinpull/PB_ProgressCollect.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_UIController.hpp"

namespace Quorvale::PinPull {

void PB_ProgressCollect::SetProgress(int prog) {
  if (isCompleted) return;
  text = std::to_string(prog) + "%";
  if (progess) progess->SetText(text);
  if (prog != 100) return;
  isCompleted = true;
  if (progess) progess->object().SetActive(false);
  if (completed) completed->SetActive(true);
  engine::Log::Debug("----WIN----");
  engine::Tweens::DelayedCall(*this, 4.f, [] {
    PB_GameController* gc = PB_GameController::Instance();
    // Asked when the delay ends, not when it starts: a win lost within the 4 s opens no screen.
    if (gc && gc->isWin)
      if (PB_UIController* ui = PB_UIController::Instance()) ui->OpenWinGame();
  });
}

}  // namespace Quorvale::PinPull
