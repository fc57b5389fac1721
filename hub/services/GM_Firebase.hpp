#pragma once
// Analytics events of the games: one event when a level starts, is won or is lost, named by the game
// and a suffix, with "pLevel" and "version". Events sent before the service reported itself available
// are dropped.
#include <atomic>
#include <string>

#include "engine/core/Component.hpp"

namespace Quorvale {

class GM_Firebase : public engine::Behaviour {
 public:
  // Set once, from the availability check's completion (a worker thread).
  static inline std::atomic<bool> isLoad{false};

  static void Firebase_OnPlayingGame(const std::string& game, int level);  // game + "_start_game"
  static void Firebase_OnWinGame(const std::string& game, int level);      // game + "_win_complete"
  static void Firebase_OnLoseGame(const std::string& game, int level);     // game + "_lose_game"
  // An event without parameters (the glass game's "event_level_play_" events); dropped before isLoad.
  static void LogEvent(const std::string& name);
  // A caught exception, for the crash reporter.
  static void LogException(const std::string& text);

  void Start() override;
  static void ResetStatics() { isLoad = false; }

 private:
  static void Send(const std::string& name, int level);
};

}  // namespace Quorvale
