#pragma once
// Runs every tween, delayed call and tween sequence. The frame loop calls Update once a frame.
//
// Timing rule: a tween counts time from the first Update that begins after it was created. One
// made during an Update (in a callback) starts counting in the next Update, with that frame's
// whole step; one made between frames counts from the next Update. So a chain built in
// completion callbacks ends on the frame the sum of its durations says, whenever the frame steps
// land on the boundaries, and a frame step that overshoots the end finishes the tween in that
// Update. Inside a sequence, leftover time carries into the next item on the same Update.
//
// Callbacks may create, kill or complete any tween, the running one and all of them included;
// a killed tween runs no further callback and writes nothing more.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/tween/AngleMode.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenDriver.hpp"
#include "engine/tween/TweenNode.hpp"

namespace engine {

class TweenManager {
 public:
  TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // The app's manager, updated by the frame loop. Tests that use it start with KillAll().
  static TweenManager& Main();

  // A tween of any value with +, - and * float (float, Vec2, Vec3) or of Color, from the value
  // the getter gives when the tween starts to `end`.
  template <class T>
  Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(const T&)>> set, T end,
           float duration) {
    return Add(std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), end), duration);
  }
  // A rotation in degrees whose end is chosen from its start by `mode` (see AngleMode).
  Tween Rotate(std::function<float()> get, std::function<void(const float&)> set, float endDegrees, float duration,
               AngleMode mode = AngleMode::Shortest);
  Tween Rotate(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 endDegrees, float duration,
               AngleMode mode = AngleMode::Shortest);
  // Counts from `from` to `to`, giving `show` the value rounded to the nearest integer (halves
  // away from zero) when the tween starts and whenever that integer changes; the last call gives
  // round(to).
  Tween Counter(float from, float to, float duration, std::function<void(int)> show);
  // Reveals `to` over `from` character by character (see RevealText); with `randomIndex`
  // (answering 0 .. n-1) the characters not yet revealed show random ones of `scrambleChars`.
  Tween Text(std::string from, std::string to, float duration, std::function<void(const std::string&)> show,
             std::function<int(int)> randomIndex = {}, std::string scrambleChars = "0123456789");
  // Runs `callback` after `seconds`: a tween with no value, so it takes every option.
  Tween DelayedCall(float seconds, std::function<void()> callback);
  TweenSequence Sequence();
  // A tween of a driver of one's own.
  Tween Add(std::unique_ptr<TweenDriver> driver, float duration);

  void Update(float scaledDt, float unscaledDt);

  // Each answers whether the tween was there. complete: jump to the end value and run the
  // completion callbacks first. Endless loops complete at the end of their current loop.
  // Killing a nested tween leaves it out of the rest of its sequence.
  bool Kill(Tween tween, bool complete = false);
  bool Complete(Tween tween) { return Kill(tween, true); }
  // Every tween with this target, nested ones included, in creation order; answers how many.
  int KillTarget(const void* target, bool complete = false);
  // Every tween, sequence and delayed call; answers how many were running at the top level.
  int KillAll(bool complete = false);

  // Pausing acts on top-level tweens and sequences (a nested one follows its sequence).
  void Pause(Tween tween);
  void Play(Tween tween);
  int PauseTarget(const void* target);
  int PlayTarget(const void* target);

  bool IsActive(Tween tween) const;
  bool IsPlaying(Tween tween) const;
  // Any unfinished tween with this target, nested ones included.
  bool IsTweening(const void* target) const;
  // Tweens and sequences at the top level, not counting nested ones.
  int ActiveCount() const;

  // The tween behind an id, none when it is gone. For the tween engine's own classes.
  TweenNode* Find(TweenId id) const;

 private:
  friend class TweenNode;
  friend class SequenceNode;
  class Busy;
  struct Slot {
    std::unique_ptr<TweenNode> node;
    std::uint32_t generation = 1;
  };

  TweenId Create(std::unique_ptr<TweenNode> node);
  // Removes a tween (and what it nests) at once, without callbacks; its memory lives on until
  // the outermost call into the manager returns, so code on the stack may still read it.
  void Release(TweenNode& node);
  bool Finish(TweenNode& node, bool complete);
  // A tween starting: ends the older tweens of its target that share a channel (see SetChannels).
  void Claim(TweenNode& node);
  TweenId RootOf(const TweenNode& node) const;
  template <class Match>
  std::vector<TweenNode*> Collect(Match match) const;

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<TweenId> active_;  // top-level tweens in creation order
  std::vector<std::unique_ptr<TweenNode>> released_;
  std::uint64_t serial_ = 0;
  int busy_ = 0;
  bool updating_ = false;
};

}  // namespace engine
