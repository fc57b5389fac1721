#pragma once
// Handles to tweens. A handle is a small value (manager, slot, generation): copying it is free,
// and it tests false once its tween has completed or been killed, so a stale handle is harmless.
// Options chain: tweens.To(...).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(next).
// Set them right after creating the tween; delay, loops, From and SetRelative only act before
// it starts, and a nested tween's timing is fixed when it is added to its sequence.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/TweenNode.hpp"

namespace engine {

class TweenManager;
class SequenceNode;
class Tween;

template <class Self>
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenManager* manager, TweenId id) : manager_(manager), id_(id) {}

  TweenId id() const { return id_; }
  TweenManager* manager() const { return manager_; }
  explicit operator bool() const { return IsActive(); }
  bool operator==(const TweenHandle& other) const { return manager_ == other.manager_ && id_ == other.id_; }

  // Still there: not completed (a nested tween stays until its sequence ends) and not killed.
  bool IsActive() const;
  // Active, not paused and not yet complete; a nested tween plays while its sequence does.
  bool IsPlaying() const;
  // Its delay is over and it has read its start value.
  bool IsStarted() const;
  // Seconds on its own clock, delay included.
  float Elapsed() const;
  // delay + duration × loops; infinity for endless loops.
  float Duration() const;
  int CompletedLoops() const;

  Self SetEase(Ease ease) const;
  Self SetDelay(float seconds) const;
  // loops = -1 repeats forever (once, inside a sequence).
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // After the delay, when the start value has been read.
  Self OnStart(std::function<void()> callback) const;
  // After every change of the value.
  Self OnUpdate(std::function<void()> callback) const;
  // At the end of every loop, the last included.
  Self OnStepComplete(std::function<void()> callback) const;
  Self OnComplete(std::function<void()> callback) const;
  // The key that KillTarget, PauseTarget and PlayTarget find the tween by.
  Self SetTarget(const void* key) const;
  // The parts of its target's value the tween writes, as bits (an x, a y): two tweens of one target
  // sharing one would fight, so the one asked for last wins. When a tween starts, the older ones of
  // its target that share a bit end silently (no callback), started or not, and it goes on from where
  // they left the value; tweens of one sequence are left to its timeline. 0 (the default) claims
  // nothing.
  Self SetChannels(std::uint32_t channels) const;
  // The tween is killed silently, with no callback and no further write, once any bound token
  // has expired. Bind the owner of the setter and of the callbacks.
  Self BindLife(std::weak_ptr<void> life) const;
  // true: advance by unscaled time, so the tween runs while the game's time scale is 0.
  Self SetUpdate(bool independentOfTimeScale) const;
  // The end value is start + the given value.
  Self SetRelative(bool relative = true) const;
  // Runs from the given value (or the current value + it, when relative) to the current value,
  // which is read now; applyNow shows the given value at once instead of after the delay.
  Self From(bool relative = false, bool applyNow = true) const;

  void Pause() const;
  void Play() const;
  // complete: jump to the end value first and run the completion callbacks.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }

 protected:
  TweenNode* node() const;
  Self self() const { return Self(manager_, id_); }

  TweenManager* manager_ = nullptr;
  TweenId id_;
};

class Tween final : public TweenHandle<Tween> {
 public:
  using TweenHandle::TweenHandle;
};

// A handle to a sequence. Building calls only act before the sequence starts; a tween can be
// nested in one sequence, before it starts (create it and add it in the same frame).
class TweenSequence final : public TweenHandle<TweenSequence> {
 public:
  using TweenHandle::TweenHandle;
  operator Tween() const { return Tween(manager_, id_); }  // NOLINT: a sequence is a tween

  // At the end of the timeline.
  TweenSequence Append(Tween tween) const;
  // At the same time as the last item appended or inserted.
  TweenSequence Join(Tween tween) const;
  // At `seconds` from the timeline's start; the timeline grows to hold it.
  TweenSequence Insert(float seconds, Tween tween) const;
  TweenSequence AppendInterval(float seconds) const;
  // Shifts everything added so far later by `seconds`.
  TweenSequence PrependInterval(float seconds) const;
  TweenSequence AppendCallback(std::function<void()> callback) const;
  TweenSequence InsertCallback(float seconds, std::function<void()> callback) const;

 private:
  SequenceNode* sequence() const;
};

}  // namespace engine
