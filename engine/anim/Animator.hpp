#pragma once
// Named states, each playing a clip (sprite frames, property curves, events) on its object.
// Triggers move between states along transitions (from a state, or from any state when `from` is
// empty); a state may name the state to go to when its clip has played once ("exit when done").
// Events call Behaviour::OnAnimationEvent(method, argument) on every behaviour of the object when
// their time is passed. The animator enters its default state whenever it is enabled.
//
//   auto& anim = obj.AddComponent<Animator>();
//   anim.AddState(AnimationClip{.name = "Idle"}.Frames({"car/idle_0", "car/idle_1"}, 8).Loop());
//   anim.AddState("MoveX", clipSet->FindShared("MoveX")).next = "Idle";
//   anim.AddTransition("Idle", "Go", "MoveX");
//   anim.SetTrigger("Go");
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/ClipPose.hpp"
#include "engine/core/Component.hpp"

namespace engine {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.f;
  std::optional<bool> loop;  // unset: the clip's own flag
  std::string next;          // entered when the clip has played once (non-looping states only)
  bool loops() const { return loop ? *loop : (clip && clip->loop); }
};

struct AnimatorTransition {
  std::string from;  // empty: any state
  std::string trigger;
  std::string to;
};

class Animator : public Behaviour {
 public:
  float speed = 1.f;
  bool useUnscaledTime = false;
  std::string skin;  // replaces {skin} in frame paths

  AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
  AnimatorState& AddState(AnimationClip clip);  // named after the clip
  // Every clip of a set becomes a state of its name; the first is the default unless one is set.
  void AddStates(const AnimationClipSet& clips);
  bool LoadStates(const std::string& clipFile);  // false (logged) when the file is unusable
  AnimatorState* FindState(const std::string& name);
  const AnimatorState* FindState(const std::string& name) const;
  bool HasState(const std::string& name) const;
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
  const std::string& defaultState() const { return defaultState_; }
  void AddTransition(std::string from, std::string trigger, std::string to);
  void SetExitState(const std::string& from, std::string to);

  // Enters a state now (again from `normalizedTime` when it is the current one). Unknown names are
  // logged and ignored.
  void Play(const std::string& state, float normalizedTime = 0.f);
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

  const std::string& currentStateName() const { return current_; }
  bool IsInState(const std::string& name) const { return current_ == name; }
  // Time in the state over the clip's length: passes 1 at the end of each loop.
  float normalizedTime() const;
  float stateTime() const { return time_; }
  // A non-looping state whose clip has played to its end.
  bool isDone() const { return done_; }

  // Takes waiting triggers, moves time on by `dt` seconds, calls the events passed and shows the pose.
  void Advance(float dt);

  void OnEnable() override;
  void Update() override;

 private:
  void Enter(AnimatorState& state, float normalizedTime);
  void ShowPose();

  std::deque<AnimatorState> states_;  // a deque: references from AddState stay valid
  std::vector<AnimatorTransition> transitions_;
  std::set<std::string> triggers_;
  std::string defaultState_;
  std::string current_;
  float time_ = 0;
  bool done_ = false;
  bool includeStart_ = true;  // events at the state's time 0 are still to come
  unsigned entries_ = 0;      // counts state entries, to notice a handler switching states
  ClipPose pose_;
};

}  // namespace engine
