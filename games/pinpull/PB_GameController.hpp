#pragma once
// The state of one attempt at a level: the candy count, the percentage and the lose call.
#include <string>

#include "engine/core/Ref.hpp"
#include "games/pinpull/SingletonComponent.hpp"

namespace Quorvale::PinPull {

class PB_PigController;

class PB_GameController : public SingletonComponent<PB_GameController> {
 public:
  engine::Ref<PB_PigController> pig;
  int gemsCount = 0;
  int gemsOrigin = 0;
  int gemsOut = 0;
  bool isWin = true;
  bool isEnd = false;
  bool MUSTPINTUTORIAL = false;
  // Set once the win screen (or the skin offer before it) is up: the attempt is decided then.
  bool winShown = false;

  bool WIN() const { return isWin; }
  // The end-of-attempt call; only the first one counts.
  void WIN(bool value);
  bool IsEndGame() const { return isEnd; }
  void AddGems(int gems);
  int GetProcess() const;
  void CollectGem();
  void CollectGemsOut();
  std::string GetCurrentState() const;
  void PlayCandySpawn();
  int GetCoin() const { return gemsOrigin; }
  bool Lost() const { return !isWin && isEnd; }

  void Start() override;

  // The percentage of count of origin: 100 once at most one candy is left, else rounded half to even.
  static int Percentage(int count, int origin);
};

}  // namespace Quorvale::PinPull
