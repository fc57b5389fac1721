/*
 * Plays the engine frame by frame at a fixed time step, without rendering, and feeds it pointer
 * input given in world positions. Reset prepares the engine and zeroes the frame count. The
 * waiting and gesture methods advance time through Frame, so their durations become whole numbers
 * of frames. Gestures go through Inject, which needs a main camera to find the screen point, and
 * pointer_ remembers the last world position injected.
 */
#include "engine/app/PlayHarness.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

PlayHarness::PlayHarness(const PlaySettings& settings) { Reset(settings); }

void PlayHarness::Reset(const PlaySettings& settings) {
  settings_ = settings;
  // Written as a negated test so that NaN is replaced too, along with zero and negative steps;
  // durations are divided by dt later.
  if (!(settings_.dt > 0)) settings_.dt = 1.f / 60.f;
  Screen::SetSize(settings_.screenWidth, settings_.screenHeight);
  ResetEngineState();
  if (settings_.resetStatics) StaticResets::RunAll();
  InstallDefaultSystems(false);
  Physics2D::SetGravity(settings_.gravity);
  Physics2D::SetVelocityThreshold(settings_.velocityThreshold);
  // Seeded after the resets and installs, so that numbers drawn during them do not shift the run's
  // sequence.
  Random::InitState(settings_.seed);
  frames_ = 0;
  pointer_ = {};
}

void PlayHarness::Seed(std::uint64_t seed) {
  settings_.seed = seed;
  Random::InitState(seed);
}

void PlayHarness::Frame() {
  FrameLoop::Frame(settings_.dt, false);
  ++frames_;
}

void PlayHarness::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void PlayHarness::Seconds(float seconds) {
  // Rounds to the nearest frame: at 1/60 s, 0.1 s runs 6 frames and 0.004 s runs none.
  if (seconds > 0) Frames(static_cast<int>(std::lround(seconds / settings_.dt)));
}

// The condition is tested before the first frame and again after the last, so a zero or negative
// timeout still tests it once.
bool PlayHarness::RunUntil(const std::function<bool()>& done, float timeout) {
  const int last = frames_ + static_cast<int>(std::lround(std::max(timeout, 0.f) / settings_.dt));
  for (;;) {
    if (done && done()) return true;
    if (frames_ >= last) return false;
    Frame();
  }
}

std::optional<Vec2> PlayHarness::ScreenPoint(Vec2 world) {
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  return cam->WorldToScreenPoint(world);
}

std::optional<Vec2> PlayHarness::ScriptPoint(Vec2 world) {
  std::optional<Vec2> s = ScreenPoint(world);
  if (s) s = ScreenToScript(*s);
  return s;
}

bool PlayHarness::Inject(PointerPhase phase, Vec2 world) {
  std::optional<Vec2> s = ScreenPoint(world);
  if (!s) {
    Log::Error("PlayHarness: no main camera to put the pointer at (" + std::to_string(world.x) + ", " +
               std::to_string(world.y) + ") on the screen");
    return false;
  }
  switch (phase) {
    case PointerPhase::Press:
      Input::InjectPress(*s);
      break;
    case PointerPhase::Move:
      Input::InjectMove(*s);
      break;
    case PointerPhase::Release:
      Input::InjectRelease(*s);
      break;
  }
  return true;
}

bool PlayHarness::Press(Vec2 world) {
  if (!Inject(PointerPhase::Press, world)) return false;
  pointer_ = world;
  Frame();
  return true;
}

bool PlayHarness::MoveTo(Vec2 world) {
  if (!Inject(PointerPhase::Move, world)) return false;
  pointer_ = world;
  Frame();
  return true;
}

bool PlayHarness::Release(Vec2 world) {
  if (!Inject(PointerPhase::Release, world)) return false;
  pointer_ = world;
  Frame();
  return true;
}

bool PlayHarness::Tap(Vec2 world) { return Press(world) && Release(world); }

bool PlayHarness::DragTo(Vec2 world, float seconds) {
  // Copied because MoveTo overwrites pointer_ on each step.
  const Vec2 from = pointer_;
  // At least one move, so a zero duration still reaches the target; 0.1 s at 1/60 s gives 6 moves,
  // with k going from 1/6 to 1.
  const int moves = std::max(1, static_cast<int>(std::lround(seconds / settings_.dt)));
  for (int i = 1; i <= moves; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(moves);
    if (!MoveTo({from.x + (world.x - from.x) * k, from.y + (world.y - from.y) * k})) return false;
  }
  return true;
}

bool PlayHarness::Drag(Vec2 from, Vec2 to, float seconds) { return Press(from) && DragTo(to, seconds) && Release(to); }

bool PlayHarness::Play(const std::vector<PointerStep>& steps, const std::function<bool()>& stop) {
  const int start = frames_;
  // A little slack so that a step at a frame's time, written in decimals, falls on that frame.
  const float slack = settings_.dt * 1e-3f;
  std::size_t next = 0;
  while (next < steps.size()) {
    if (stop && stop()) return true;
    const float now = static_cast<float>(frames_ - start) * settings_.dt;
    // Steps must be in ascending time order, as a later one waits behind next. With dt 1/60, a
    // step at 0.01667 falls on frame 1 (0.016667 plus slack), not frame 2. Steps due together
    // share one frame.
    for (; next < steps.size() && steps[next].at <= now + slack; ++next) {
      if (!Inject(steps[next].phase, steps[next].world)) return false;
      pointer_ = steps[next].world;
    }
    Frame();
  }
  return true;
}

}  // namespace engine
