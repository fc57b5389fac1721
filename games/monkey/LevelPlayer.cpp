/*
 * Replays a plan as pointer input, one frame at a time. LoadPlan or SetPlan builds the driver and
 * resets the clock; Update then advances the clock and injects what the driver reports for that
 * moment. Without a driver, or once done, Update does nothing.
 */
#include "games/monkey/LevelPlayer.hpp"

#include "engine/app/PlayHarness.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Time.hpp"

namespace Quorvale::Monkey {
using namespace engine;

// `shift` is handed to the driver during loading, so it has to be set beforehand.
bool LevelPlayer::LoadPlan(int n) {
  const auto text = Paths::ReadResourceText("monkey/Data/lvl" + std::to_string(n));
  std::string error;
  plan_ = text ? ReadPlan(*text, &error) : std::nullopt;
  driver_.reset();
  if (!plan_) {
    Log::Error("[LevelPlayer] level " + std::to_string(n) + ": " + (text ? error : "missing level file"));
    return false;
  }
  driver_.emplace(*plan_, shift);
  t_ = 0;
  done_ = false;
  return true;
}

void LevelPlayer::SetPlan(const Plan& plan) {
  plan_ = plan;
  driver_.emplace(*plan_, shift);
  t_ = 0;
  done_ = false;
}

void LevelPlayer::Update() {
  if (!driver_ || done_) return;
  t_ += Time::deltaTime();
  const PointerFrame f = driver_->Frame(t_);
  // Through the play harness: the world point goes through the main camera as a finger's would.
  const Vec2 at{f.world.x, f.world.y};
  // At most one event goes out per frame, a press taking precedence over a release.
  if (f.pressed)
    PlayHarness::Inject(PointerPhase::Press, at);
  else if (f.released)
    PlayHarness::Inject(PointerPhase::Release, at);
  else if (f.held)
    PlayHarness::Inject(PointerPhase::Move, at);
  // The extra 0.1 s keeps frames coming past the plan's last time, so its final release is still
  // sent.
  if (t_ > driver_->lastTime() + 0.1f) done_ = true;
}

}  // namespace Quorvale::Monkey
