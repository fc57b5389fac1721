#include "games/pinpull/PB_GameController.hpp"

#include <cfenv>
#include <cmath>

#include "engine/tween/Tweens.hpp"
#include "games/pinpull/PB_PigController.hpp"
#include "games/pinpull/PB_SoundManager.hpp"
#include "games/pinpull/PB_UIController.hpp"

namespace Quorvale::PinPull {

int PB_GameController::Percentage(int count, int origin) {
  if (origin - count < 2) return 100;
  double p = count * 100.0 / origin;
  std::fesetround(FE_TONEAREST);
  return static_cast<int>(std::nearbyint(p));
}

void PB_GameController::WIN(bool value) {
  if (isEnd || winShown) return;
  isWin = value;
  isEnd = true;
  if (PB_SoundManager* s = PB_SoundManager::Instance()) {
    s->StopYummingSound();
    s->AngrySound();
  }
  if (value) return;
  engine::Tweens::DelayedCall(*this, 0.2f, [this] {
    if (pig && pig->GetCurrentState() != PB_PigController::BOMB) pig->SetAnimation(PB_PigController::ANGRY);
    engine::Tweens::DelayedCall(*this, 3.f, [] {
      if (PB_UIController* ui = PB_UIController::Instance()) ui->OpenLoseGame();
    });
  });
}

void PB_GameController::AddGems(int gems) {
  gemsCount = 0;
  gemsOrigin += gems;
}

int PB_GameController::GetProcess() const { return Percentage(gemsCount, gemsOrigin); }

void PB_GameController::CollectGem() {
  gemsCount += 1;
  if (pig) pig->SetProgress(GetProcess());
}

void PB_GameController::CollectGemsOut() {
  gemsOut += 1;
  // Candies that left the level cannot be eaten: once too few are left to reach 100, the attempt is over.
  bool reached = GetProcess() == 100;
  if (!reached && gemsOrigin - gemsOut < gemsOrigin - 1) WIN(false);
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
