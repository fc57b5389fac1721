/*
 * Turns a tween's local clock into eased values and callbacks. GoTo works out which loop a time
 * falls in, Render hands the eased fraction to the driver, and Fire and CheckAlive guard the steps
 * between. A callback or a driver write may kill the node, so killed is tested again before
 * anything more is written.
 */
#include "engine/tween/TweenNode.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/TweenManager.hpp"

namespace engine {

TweenNode::TweenNode(TweenManager& owner, std::unique_ptr<TweenDriver> valueDriver, double seconds)
    : manager(owner), driver(std::move(valueDriver)), duration(std::max(0.0, seconds)) {}

TweenNode::~TweenNode() = default;

// An instant tween plays one loop even when marked endless, so the loop over boundaries in GoTo
// ends.
int TweenNode::LoopLimit() const {
  if (duration <= 0) return 1;
  if (loops < 0) return nested ? 1 : -1;
  return std::max(1, loops);
}

double TweenNode::TotalDuration() const {
  const int limit = LoopLimit();
  if (limit < 0) return std::numeric_limits<double>::infinity();
  return delay + duration * limit;
}

bool TweenNode::Alive() const {
  return std::none_of(lives.begin(), lives.end(), [](const std::weak_ptr<void>& w) { return w.expired(); });
}

bool TweenNode::CheckAlive() {
  if (killed) return false;
  if (Alive()) return true;
  manager.Release(*this);
  return false;
}

bool TweenNode::Fire(const Callback& callback) {
  if (!callback) return !killed;
  if (!CheckAlive()) return false;
  callback();
  return !killed;
}

void TweenNode::Capture() {
  if (driver) driver->Capture();
}

void TweenNode::Render(int loop, double position) {
  if (!driver) return;
  double fraction = duration > 0 ? std::clamp(position / duration, 0.0, 1.0) : 1.0;
  // Mirrored before easing, so a Yoyo loop runs back along the same curve: a quarter into loop 1
  // evaluates the ease at 0.75.
  if (IsBackwardLoop(loop)) fraction = 1.0 - fraction;
  const float eased = Evaluate(ease, static_cast<float>(fraction));
  driver->Apply(eased, loopType == LoopType::Incremental ? loop : 0);
}

void TweenNode::BeginLoop(int) {}

void TweenNode::GoTo(double target) {
  if (killed) return;
  const double total = TotalDuration();
  target = std::max(0.0, target);
  if (target >= total - kTweenTimeEpsilon) target = total;
  const bool forward = target >= time;

  if (!started) {
    if (target < delay - kTweenTimeEpsilon) {
      time = target;
      return;
    }
    if (!CheckAlive()) return;
    // Claiming comes before capturing, so the start value is read after the older tweens have
    // ended.
    manager.Claim(*this);
    started = true;
    Capture();
    if (!Fire(onStart)) return;
  }

  const double elapsed = std::max(0.0, target - delay);
  const int limit = LoopLimit();
  if (forward) {
    // With duration 0.5, elapsed 1.2 and loops to spare, two loops are passed; each shows its end
    // and fires before the remaining 0.2 is rendered.
    double reached = duration > 0 ? std::floor((elapsed + kTweenTimeEpsilon) / duration) : 1.0;
    if (limit > 0) reached = std::min(reached, static_cast<double>(limit));
    while (completedLoops < reached) {
      const int loop = completedLoops;
      if (!CheckAlive()) return;
      Render(loop, duration);
      if (killed) return;
      ++completedLoops;
      if (limit > 0 && completedLoops >= limit) {
        time = total;
        completed = true;
        if (!Fire(onUpdate) || !Fire(onStepComplete)) return;
        Fire(onComplete);
        return;
      }
      time = delay + completedLoops * duration;
      if (!Fire(onStepComplete)) return;
      BeginLoop(completedLoops);
      if (killed) return;
    }
  } else {
    completed = false;
    double loop = duration > 0 ? std::floor((elapsed + kTweenTimeEpsilon) / duration) : 0.0;
    // The end time belongs to the last loop: 3 s into three 1 s loops is loop 2 at position 1.
    if (limit > 0) loop = std::min(loop, static_cast<double>(limit - 1));
    completedLoops = static_cast<int>(loop);
  }

  time = target;
  const double position = std::clamp(elapsed - completedLoops * duration, 0.0, duration);
  if (!CheckAlive()) return;
  Render(completedLoops, position);
  if (killed) return;
  Fire(onUpdate);
}

// started stays set, so a replay neither captures nor fires onStart again.
void TweenNode::Rewind() {
  time = 0;
  completedLoops = 0;
  completed = false;
  if (started && !killed && Alive()) Render(0, 0);
}

void TweenNode::RunToEnd() {
  if (killed || completed) return;
  // With two loops done, loops becomes 3, which gives GoTo a finite end to run to.
  if (LoopLimit() < 0) loops = completedLoops + 1;
  GoTo(TotalDuration());
}

}  // namespace engine
