#pragma once
// The timing core of one tween: delay, duration, loops, ease and callbacks. Value tweens and
// delayed calls are plain nodes (a delayed call has no driver); sequences derive from it.
// Internal to the tween engine: games hold Tween handles, never nodes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenDriver.hpp"

namespace engine {

class TweenManager;

enum class LoopType {
  Restart,      // every loop runs start -> end
  Yoyo,         // odd loops run back, end -> start, in reversed time
  Incremental,  // every loop continues from where the last ended, one more (end - start) each time
};

// A slot index plus the generation it had when the tween was made; generation 0 is "none".
struct TweenId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool operator==(const TweenId&) const = default;
};

// Times within this many seconds of a boundary count as reaching it, so that frame steps which
// add up to a duration in decimals but not quite in binary still finish on that frame.
constexpr double kTweenTimeEpsilon = 1e-5;

class TweenNode {
 public:
  using Callback = std::function<void()>;

  TweenNode(TweenManager& manager, std::unique_ptr<TweenDriver> driver, double duration);
  TweenNode(const TweenNode&) = delete;
  TweenNode& operator=(const TweenNode&) = delete;
  virtual ~TweenNode();

  // Moves the local clock (delay included) to `time`. Going forward, it starts the tween when
  // the delay is over and fires the events passed on the way; going back (only inside a
  // playing-back sequence loop) it just shows the value at that time.
  void GoTo(double time);
  // Back to time 0 without events, showing the start value again when the tween has started.
  virtual void Rewind();
  // Runs to the end with every event on the way; endless loops end with the current loop.
  void RunToEnd();

  // Loops after clamping: endless tweens (-1) count once inside a sequence; instant ones loop once.
  int LoopLimit() const;
  // delay + duration * loops; infinity when endless.
  double TotalDuration() const;
  // False once a bound life token has expired.
  bool Alive() const;
  virtual bool IsSequence() const { return false; }

  TweenManager& manager;
  TweenId id;
  std::uint64_t serial = 0;  // creation order
  std::unique_ptr<TweenDriver> driver;

  // Options.
  double duration = 0;
  double delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  Callback onStart, onUpdate, onStepComplete, onComplete;
  const void* target = nullptr;
  std::uint32_t channels = 0;  // the parts of the target's value it writes (SetChannels)
  std::vector<std::weak_ptr<void>> lives;
  bool independentOfTimeScale = false;
  bool paused = false;

  // State.
  double time = 0;
  int completedLoops = 0;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool nested = false;
  TweenId parent;

 protected:
  virtual void Capture();
  // Shows the tween at `position` seconds into loop `loop`.
  virtual void Render(int loop, double position);
  // Called when loop `loop` (from 1) begins after the previous one ended.
  virtual void BeginLoop(int loop);
  // Runs a callback unless the tween's owner is gone; answers false once the tween is killed.
  bool Fire(const Callback& callback);
  // Kills the tween silently when its owner is gone; answers whether it may go on.
  bool CheckAlive();
  bool IsBackwardLoop(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }
};

}  // namespace engine
