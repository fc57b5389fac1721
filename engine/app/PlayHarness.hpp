#pragma once
// A headless play session on the real frame loop, for level players, tests and bots: a fresh
// engine, a seed, frames of a fixed length, and a finger at world points. A world point goes through
// the main camera to a screen point and is injected as a pointer event, so the interface's event
// routing, the world picker and every game component see what a finger on the screen would make.
//
//   PlayHarness play({.seed = 3});          // fresh engine state and systems, seeded draws
//   SceneManager::LoadSceneNow("Level");
//   play.Frames(2);
//   play.Press({-1, 2});                    // each pointer call runs one frame
//   play.DragTo({1, 2}, 0.3f);              // a move every frame for 0.3 s
//   play.Release();
//   bool won = play.RunUntil([&] { return game->won; }, 10.f);
//
// A component that plays from its own Update (a level player) injects without stepping:
//   PlayHarness::Inject(PointerPhase::Press, world);
// Timed pointer steps (a recorded plan, a bot's choices) are played by Play.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

enum class PointerPhase { Press, Move, Release };

struct PlaySettings {
  std::uint64_t seed = 1;
  float dt = 1.f / 60.f;  // the length of every frame
  Vec2 gravity{0, -9.81f};
  float velocityThreshold = 1.f;
  int screenWidth = 540, screenHeight = 960;
  // Every registered static reset (engine::StaticResets) runs too, so that no game's counters
  // carry over from an earlier session.
  bool resetStatics = true;
};

// One pointer event of a timed play: `at` seconds after Play starts.
struct PointerStep {
  float at = 0;
  PointerPhase phase = PointerPhase::Press;
  Vec2 world;
};

class PlayHarness {
 public:
  // Resets at once (see Reset).
  explicit PlayHarness(const PlaySettings& settings = {});

  // Everything back to a fresh headless start: scenes unloaded, input, tweens, sequences, clock and
  // physics reset, the default systems installed (no sound device), the world's gravity and
  // velocity threshold, the screen's size, the random draws seeded. Registered templates and scenes
  // stay. Time and the frame count start again at 0.
  void Reset(const PlaySettings& settings);
  void Reset() { Reset(settings_); }
  // Seeds the random draws again without resetting anything else.
  void Seed(std::uint64_t seed);

  void Frame();
  void Frames(int n);
  // As many frames as make `seconds` (rounded to the nearest frame).
  void Seconds(float seconds);
  // Runs frames until `done` answers true (checked before each frame) or `timeout` seconds pass;
  // answers whether it was done.
  bool RunUntil(const std::function<bool()>& done, float timeout);

  // The screen point (pixels, y up, as input takes it) of a world point through the main camera;
  // none without a main camera.
  static std::optional<Vec2> ScreenPoint(Vec2 world);
  // The same point as a hub script's "press X Y" writes it (pixels, y down from the top), so that a
  // tool can print the script that replays what it played.
  static std::optional<Vec2> ScriptPoint(Vec2 world);
  // Queues a pointer event at a world point for the next frame; false (and an error logged) without
  // a main camera.
  static bool Inject(PointerPhase phase, Vec2 world);

  // Each injects at a world point and runs one frame; false without a main camera (no frame runs).
  bool Press(Vec2 world);
  bool MoveTo(Vec2 world);
  bool Release(Vec2 world);
  bool Release() { return Release(pointer_); }  // where the pointer last was
  // A press and a release, one frame each.
  bool Tap(Vec2 world);
  // Moves from where the pointer is to `world` in a straight line, one move a frame, over `seconds`
  // (at least one move), without pressing or releasing.
  bool DragTo(Vec2 world, float seconds);
  // A press at `from`, DragTo `to`, a release there.
  bool Drag(Vec2 from, Vec2 to, float seconds);
  // Plays the steps in order, each injected before the first frame that starts at or after its
  // time, then runs the frame that delivers the last. Stops early when `stop` answers true (checked
  // before each frame). False when a step could not be injected.
  bool Play(const std::vector<PointerStep>& steps, const std::function<bool()>& stop = {});

  float time() const { return static_cast<float>(frames_) * settings_.dt; }  // seconds since Reset
  int frames() const { return frames_; }
  float dt() const { return settings_.dt; }
  Vec2 pointer() const { return pointer_; }  // the world point of the last pointer event

 private:
  PlaySettings settings_;
  int frames_ = 0;
  Vec2 pointer_;
};

}  // namespace engine
