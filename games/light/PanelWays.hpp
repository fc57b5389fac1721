#pragma once
// The ways on that a panel offers, into the game screen that opens it. The builder of the screen
// hands them to each panel, so a panel reaches no further into the screen than these.
#include <functional>

namespace Quorvale::Brenlow::Puzzle::UI {

struct PanelWays {
  std::function<void()> join;     // the level now set (PuzzleManager::lv) is played
  std::function<void()> reset;    // the attempt is played again
  std::function<void()> home;     // back to the hub
  std::function<void()> lose;     // the lose panel
  std::function<void()> chooser;  // the level chooser

  void JoinGame() const { Run(join); }
  void ResetGame() const { Run(reset); }
  void BackMENU() const { Run(home); }
  void OnShowLose() const { Run(lose); }
  void OnShowLevelSelect() const { Run(chooser); }

 private:
  static void Run(const std::function<void()>& way) {
    if (way) way();
  }
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
