#pragma once
// The glass game's player record stored under "player", and the pure rules of its progress.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Shardrop {

struct LevelGame {
  int level = 0;  // 1-based
  int star = 0;
  LevelGame() = default;
  LevelGame(int l, int s) : level(l), star(s) {}
};

struct Player {
  int levelUnlock = 0;
  int coin = 0;
  int starSum = 0;
  bool sound = true;
  bool music = true;
  std::vector<LevelGame> listLevel;
};

// Compact JSON, members in declaration order.
std::string WritePlayer(const Player& p);
std::optional<Player> ParsePlayer(std::string_view text, std::string* error);
// A stored record read on a later run: `levelUnlock` at most `levelMax`; a list longer than
// `levelMax` loses its entry at index `levelMax` - 1 (one entry).
void ClampPlayer(Player& p, int levelMax);

// Stars and coins of a win by the balls still in the tray.
struct WinReward {
  int stars = 1;
  int coins = 10;
};
WinReward RewardFor(int ballsLeft);

// The level setter's rule: the current level it leaves, and whether the level is newly unlocked.
struct LevelStep {
  int current = 0;
  bool unlock = false;  // store it as the new unlocked level
};
LevelStep StepLevel(int value, int unlocked, int levelMax);

}  // namespace Quorvale::Shardrop
