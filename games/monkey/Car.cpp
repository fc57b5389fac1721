/*
 * Plays two short motions as offsets from the resting place that Start records, so nothing adds up
 * from frame to frame. Update starts a rock when the timer runs out, and Rescued can cut in on it.
 */
#include "games/monkey/Car.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace Quorvale::Monkey {
using namespace engine;

namespace {
constexpr float kMoveX = 0.8f, kBounce = 0.4f;
}

void Car::Start() {
  timeControl = Time::time();
  const Vec3 p = transform().position();
  baseX_ = p.x;
  baseY_ = p.y;
}

void Car::Play(const char* state) {
  state_ = state;
  stateAt_ = Time::time();
}

void Car::Rescued() { Play("Car"); }

void Car::Update() {
  const float now = Time::time();
  if (timeBtw < now - timeControl) {
    isRun = true;
    timeControl = now;
    // The timer has restarted already, so a rock that falls due during a bounce is skipped, not
    // postponed.
    if (state_ != "Car") Play("MoveX");
  }
  const float since = now - stateAt_;
  float dx = 0, dy = 0;
  if (state_ == "MoveX") {
    // Two full waves fit in 0.8 seconds, so the rock ends near the middle.
    dx = 0.08f * std::sin(since / kMoveX * 6.2831853f * 2.f);
    if (since >= kMoveX) state_ = "Idle";
  } else if (state_ == "Car") {
    // Half a wave: 0 at the start, 0.12 at 0.2 seconds and 0 again at 0.4.
    dy = 0.12f * std::sin(since / kBounce * 3.14159265f);
    if (since >= kBounce) state_ = "Idle";
  }
  transform().SetPosition({baseX_ + dx, baseY_ + dy, 0});
}

}  // namespace Quorvale::Monkey
