/*
 * Runs named states over animation clips. Each Update gives Advance a time step; it takes at most
 * one triggered transition, moves the clock, fires the events passed and shows the pose through
 * ClipPose. Play finds a state and Enter starts it, resetting the clock and counting the entry in
 * entries_. An event handler may call Play in mid-step, so the count is compared after each event
 * and the step is abandoned once it has changed.
 */
#include "engine/anim/Animator.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

AnimatorState& Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
  // A name already taken only gets the new clip; its speed, loop setting and next state are kept.
  if (AnimatorState* s = FindState(name)) {
    s->clip = std::move(clip);
    return *s;
  }
  if (defaultState_.empty()) defaultState_ = name;
  AnimatorState state;
  state.name = std::move(name);
  state.clip = std::move(clip);
  states_.push_back(std::move(state));
  return states_.back();
}

AnimatorState& Animator::AddState(AnimationClip clip) {
  std::string name = clip.name;
  return AddState(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)));
}

void Animator::AddStates(const AnimationClipSet& clips) {
  for (const std::string& name : clips.clipOrder) AddState(name, clips.FindShared(name));
}

bool Animator::LoadStates(const std::string& clipFile) {
  auto set = AnimationClipSet::Load(clipFile);
  if (!set) return false;
  AddStates(*set);
  return true;
}

AnimatorState* Animator::FindState(const std::string& name) {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorState* Animator::FindState(const std::string& name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::HasState(const std::string& name) const { return FindState(name) != nullptr; }

void Animator::AddTransition(std::string from, std::string trigger, std::string to) {
  transitions_.push_back({std::move(from), std::move(trigger), std::move(to)});
}

void Animator::SetExitState(const std::string& from, std::string to) {
  if (AnimatorState* s = FindState(from)) s->next = std::move(to);
}

void Animator::Play(const std::string& state, float normalizedTime) {
  AnimatorState* s = FindState(state);
  if (!s) {
    Log::Warning("Animator on '" + object().name() + "': no state named '" + state + "'");
    return;
  }
  Enter(*s, normalizedTime);
}

void Animator::Enter(AnimatorState& state, float normalizedTime) {
  current_ = state.name;
  float len = state.clip ? state.clip->length() : 0.f;
  time_ = normalizedTime * len;
  done_ = false;
  // Entering at 0.5 of a 2 second clip starts at 1 second and skips the events up to there; a
  // start at 0 leaves the time-0 events to come.
  includeStart_ = time_ <= 0;
  ++entries_;
  ShowPose();
}

float Animator::normalizedTime() const {
  const AnimatorState* s = FindState(current_);
  if (!s || !s->clip) return 0;
  float len = s->clip->length();
  return len > 0 ? time_ / len : 1.f;
}

void Animator::ShowPose() {
  AnimatorState* s = FindState(current_);
  if (!s || !s->clip) return;
  float len = s->clip->length();
  float t = time_;
  if (s->loops() && len > 0)
    t = std::fmod(time_, len);
  else
    t = std::min(time_, len);
  pose_.Apply(*s->clip, t, object(), skin);
}

void Animator::Advance(float dt) {
  // States added after the animator was enabled: the default one starts now.
  if (current_.empty() && !defaultState_.empty() && HasState(defaultState_)) Play(defaultState_);
  // One transition per step, taken by the first trigger that has somewhere to go.
  for (const AnimatorTransition& tr : transitions_) {
    // A trigger that does not fit the current state stays set and waits for a state that takes it.
    if (!triggers_.count(tr.trigger) || !(tr.from.empty() || tr.from == current_)) continue;
    triggers_.erase(tr.trigger);
    // An any-state transition into the state already playing uses up its trigger without a
    // restart; one that names the current state as its source does restart it.
    if (tr.to != current_ || tr.from == current_) Play(tr.to);
    break;
  }
  AnimatorState* s = FindState(current_);
  if (!s || !s->clip) return;
  const AnimationClip& clip = *s->clip;
  const float len = clip.length();
  const unsigned entry = entries_;
  auto stillCurrent = [this, entry] { return entries_ == entry; };

  // FireEvents leaves out events at exactly the from time, so -1 lets in those at 0.
  float from = includeStart_ ? -1.f : time_;
  includeStart_ = false;
  time_ += dt * speed * s->speed;
  if (s->loops() && len > 0) {
    // Events of every loop passed this step, in order.
    float cycleStart = std::floor(std::max(from, 0.f) / len) * len;
    // With len 1, from 0.9 and time_ 2.3, the ranges are 0.9 to 1 in the first loop, all of the
    // second, and the third up to 0.3.
    for (; cycleStart <= time_; cycleStart += len) {
      float a = from - cycleStart, b = std::min(time_ - cycleStart, len);
      if (cycleStart > 0 && from < cycleStart) a = -1.f;  // a new loop takes in its time-0 events
      // The handler's Play has already shown the new state's pose; going on would draw over it or
      // fire more of the old clip's events.
      if (!pose_.FireEvents(clip, a, b, object(), stillCurrent)) return;
      if (b < len) break;
    }
  } else {
    if (!done_ && !pose_.FireEvents(clip, from, std::min(time_, len), object(), stillCurrent)) return;
    if (!done_ && time_ >= len) {
      // Set before Play, because Enter clears the flag for the new state.
      done_ = true;
      if (!s->next.empty()) {
        Play(s->next);
        return;
      }
    }
  }
  ShowPose();
}

void Animator::OnEnable() {
  if (!defaultState_.empty() && HasState(defaultState_)) Play(defaultState_);
}

void Animator::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
