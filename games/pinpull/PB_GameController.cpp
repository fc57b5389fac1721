/*
 * Joins the rules' attempt to the level's pig, sounds and lose screen. Events enter through
 * Happen, which records them, and a losing one goes on to WIN(false).
 */
#include "games/pinpull/PB_GameController.hpp"

#include "engine/tween/Tweens.hpp"
#include "games/pinpull/PB_PigController.hpp"
#include "games/pinpull/PB_SoundManager.hpp"
#include "games/pinpull/PB_UIController.hpp"

namespace Quorvale::PinPull {

void PB_GameController::WIN(bool value) {
  if (!End(value)) return;
  if (PB_SoundManager* s = PB_SoundManager::Instance()) {
    s->StopYummingSound();
    s->AngrySound();
  }
  if (value) return;
  // The pig turns angry after 0.2 seconds, unless it is in its BOMB state, and the lose screen
  // opens 3 seconds later, 3.2 after the call.
  engine::Tweens::DelayedCall(*this, 0.2f, [this] {
    if (pig && pig->GetCurrentState() != PB_PigController::BOMB) pig->SetAnimation(PB_PigController::ANGRY);
    engine::Tweens::DelayedCall(*this, 3.f, [] {
      if (PB_UIController* ui = PB_UIController::Instance()) ui->OpenLoseGame();
    });
  });
}

void PB_GameController::Happen(Rules::Event e) {
  if (Record(e)) WIN(false);
  // Comes after Record, so the percentage shown already includes this candy.
  if (e == Rules::Event::CandyEaten && pig) {
    pig->attempt = this;
    pig->SetProgress(GetProcess());
  }
}

std::string PB_GameController::GetCurrentState() const { return pig ? pig->GetCurrentState() : std::string(); }

void PB_GameController::PlayCandySpawn() {
  if (gemsOrigin <= 0) return;
  for (int i = 0; i < 10; ++i)
    engine::Tweens::DelayedCall(*this, 0.1f, [] {
      if (PB_SoundManager* s = PB_SoundManager::Instance()) s->SpawnCandySoundRandom();
    });
}

void PB_GameController::Start() {
  engine::Tweens::DelayedCall(*this, 0.5f, [this] { PlayCandySpawn(); });
}

}  // namespace Quorvale::PinPull
