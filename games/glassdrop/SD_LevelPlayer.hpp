#pragma once
// Plays the glass level in the loaded play scene headless, through the real components: real frames
// and pointer events injected at screen points, as a finger would drop each ball.
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace Quorvale::Shardrop {

struct Drop {
  float x = 0;   // world x the ball is dragged to
  float at = 0;  // seconds after the level's set-up
};

struct PlayResult {
  bool won = false;   // the win dialog opened
  bool lost = false;  // the more-balls offer opened
  int ballsLeft = 0;
  int glassesLeft = 0;
  float seconds = 0;      // from set-up to the outcome
  int dropsMade = 0;      // the level can end before the last drop
  bool cutShort = false;  // ended by `PlayOptions` before the outcome's dialog
  std::string error;
};

// Ways to end a play before its dialog, for searches that only need the outcome.
struct PlayOptions {
  // Ends once the last glass has broken: the win dialog follows whatever happens next.
  bool untilBroken = false;
};

class SD_LevelPlayer {
 public:
  static constexpr float kDt = 1.f / 60.f;
  // Frames from the end of `tap SD` until the level's set-up has run.
  static constexpr int kEnterFrames = 73;
  static constexpr float kPressY = 300.f;  // screen pixels from the top: the play area above the glasses

  // The screen point (pixels, y down from the top, as scripts write it) of world x on the press row.
  static engine::Vec2 ScriptPoint(float worldX);
  // Plays the drops from the current level's set-up (the tutorial, when shown, is closed first)
  // and runs until the level ends or `timeout` seconds pass.
  static PlayResult Play(const std::vector<Drop>& drops, float timeout = 20.f, const PlayOptions& early = {});
  // The hub script lines that make the same drops, from right after the game's scene is entered.
  static std::vector<std::string> ReplayLines(const std::vector<Drop>& drops, bool tutorial);
  static void Frames(int n);
  // Loads the play scene on the 1-based level (layout and data file of that number) and runs the
  // frames of its set-up; false when no level got set up.
  static bool StartLevel(int level);
};

}  // namespace Quorvale::Shardrop
