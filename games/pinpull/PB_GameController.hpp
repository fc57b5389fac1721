#pragma once
// The state of one attempt at a level (the rules' attempt: the candy count, the percentage, the flags
// and the tap gate) with what goes with it in the level: the pig's progress, the lose sequence, the
// opening sound.
#include <string>

#include "engine/core/Ref.hpp"
#include "games/pinpull/SingletonComponent.hpp"
#include "games/pinpull/rules/PinAttempt.hpp"

namespace Quorvale::PinPull {

class PB_PigController;

class PB_GameController : public SingletonComponent<PB_GameController>, public Rules::Attempt {
 public:
  engine::Ref<PB_PigController> pig;

  bool WIN() const { return isWin; }
  // The end-of-attempt call; only the first one counts.
  void WIN(bool value);
  bool IsEndGame() const { return isEnd; }
  // What happened in the level, as the rules count it; a losing event makes the lose call, an eaten
  // candy shows on the pig's progress.
  void Happen(Rules::Event e);
  void CollectGem() { Happen(Rules::Event::CandyEaten); }
  void CollectGemsOut() { Happen(Rules::Event::CandyOut); }
  std::string GetCurrentState() const;
  void PlayCandySpawn();
  int GetCoin() const { return gemsOrigin; }

  void Start() override;
};

}  // namespace Quorvale::PinPull
