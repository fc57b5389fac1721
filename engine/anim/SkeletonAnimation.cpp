/*
 * Plays clips on numbered tracks, each with a current entry and a queue. Update passes scaled time
 * through Advance to AnimationState::Update, which moves the entries, reports completions, hands
 * over to queued entries and then calls Apply. Apply draws the tracks in index order through one
 * ClipPose, so a higher track overwrites what a lower one set. Initialize clears the tracks before
 * it picks the skin, shows the set-up pose and starts the first animation, so a forced call drops
 * whatever was playing.
 */
#include "engine/anim/SkeletonAnimation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

// A negative track time, from a delayed start, shows the first moment. Looping with animationStart
// 1 and a duration of 2, track time 5 gives 1 + 1 = 2; without a loop the time is held at
// animationEnd.
float TrackEntry::AnimationTime() const {
  float t = std::max(trackTime, 0.f);
  float d = duration();
  if (loop) return d > 0 ? animationStart + std::fmod(t, d) : animationStart;
  return std::min(animationStart + t, animationEnd);
}

AnimationState::Track& AnimationState::TrackAt(int index) {
  index = std::max(index, 0);
  if (static_cast<int>(tracks_.size()) <= index) tracks_.resize(static_cast<std::size_t>(index) + 1);
  return tracks_[static_cast<std::size_t>(index)];
}

TrackEntryRef AnimationState::MakeEntry(int track, const std::string& name, bool loop) {
  const AnimationClip* clip = owner_.data_ ? owner_.data_->Find(name) : nullptr;
  if (!clip) {
    Log::Error("Animation not found: " + name + " (on '" + owner_.object().name() + "')");
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  e->trackIndex = track;
  e->animationName = name;
  e->animation = owner_.data_->FindShared(name);
  e->loop = loop;
  e->animationEnd = clip->length();
  return e;
}

TrackEntryRef AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  // Made before the track is touched, so an unknown name leaves the track playing as it was.
  TrackEntryRef e = MakeEntry(track, name, loop);
  if (!e) return nullptr;
  Track& t = TrackAt(track);
  t.queue.clear();
  t.current = e;
  e->started_ = true;
  Apply();
  return e;
}

TrackEntryRef AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  TrackEntryRef e = MakeEntry(track, name, loop);
  if (!e) return nullptr;
  e->delay = delay;
  Track& t = TrackAt(track);
  if (!t.current) {
    t.current = e;
    e->started_ = true;
    // An empty track has no entry to wait behind, so the delay becomes negative time: 0.5 starts
    // at -0.5, and the first pose is held until 0.
    e->trackTime = -std::max(delay, 0.f);
    Apply();
  } else {
    t.queue.push_back(e);
  }
  return e;
}

void AnimationState::ClearTracks() { tracks_.clear(); }

void AnimationState::ClearTrack(int track) {
  if (track >= 0 && track < static_cast<int>(tracks_.size())) tracks_[static_cast<std::size_t>(track)] = {};
}

TrackEntryRef AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[static_cast<std::size_t>(track)].current;
}

void AnimationState::Complete(TrackEntry& e) {
  // Copies: a callback may set a new animation and drop the entry's last owner.
  auto own = e.complete;
  auto all = complete_;
  for (auto& fn : own) fn(e);
  for (auto& fn : all) fn(e);
}

void AnimationState::Update(float dt) {
  dt *= timeScale;
  // Callbacks may clear or replace tracks, so they are reached by index and the size is read
  // afresh, while cur keeps its entry alive.
  for (std::size_t ti = 0; ti < tracks_.size(); ++ti) {
    TrackEntryRef cur = tracks_[ti].current;
    if (!cur) continue;
    cur->trackTime += dt * cur->timeScale;
    // Completions passed this step: every loop of a looping entry, the end of one that does not.
    float d = cur->duration();
    if (cur->trackTime >= 0) {
      // A duration of 1 and a track time of 2.5 reach 2, so a long step reports both loops. The
      // small addend counts a loop that rounding leaves just short of its end; a zero duration
      // counts as one completion.
      int reached = d > 0 ? static_cast<int>(std::floor(cur->trackTime / d + 1e-6f)) : 1;
      if (!cur->loop) reached = std::min(reached, 1);
      while (cur->completions_ < reached) {
        ++cur->completions_;
        Complete(*cur);
        if (ti >= tracks_.size() || tracks_[ti].current != cur) break;  // a callback replaced it
      }
    }
    if (ti >= tracks_.size() || tracks_[ti].current != cur) continue;
    // Hand over to the queued entry once its start is reached; the overshoot carries into it.
    auto& queue = tracks_[ti].queue;
    while (!queue.empty()) {
      TrackEntryRef next = queue.front();
      // A positive delay counts from the current entry's start, zero or less from the end of its
      // first pass: duration 2 and delay -0.5 hand over at 1.5.
      float startAt = next->delay > 0 ? next->delay : cur->duration() + next->delay;
      if (cur->trackTime < startAt) break;
      float over = cur->trackTime - startAt;
      queue.erase(queue.begin());
      next->trackTime = over;
      next->started_ = true;
      tracks_[ti].current = next;
      cur = next;
    }
  }
  Apply();
}

void AnimationState::Apply() {
  for (auto& t : tracks_)
    if (t.current && t.current->animation)
      owner_.pose_.Apply(*t.current->animation, t.current->AnimationTime(), owner_.object(), owner_.skeleton_.skin_);
}

void Skeleton::SetSkin(const std::string& name) {
  const auto& data = owner_.data_;
  // Only a file that lists skins can refuse a name; without a list any name is taken.
  if (data && !data->skins.empty() && std::find(data->skins.begin(), data->skins.end(), name) == data->skins.end()) {
    Log::Error("Skin not found: " + name);
    return;
  }
  skin_ = name;
  if (data) ClipPose::ShowsLater(owner_.object(), *data, skin_);
  owner_.pose_.Reset();
  owner_.state_.Apply();
}

void Skeleton::SetToSetupPose() {
  if (!owner_.data_ || owner_.data_->setupFrame.empty()) return;
  owner_.pose_.ShowSprite(owner_.object(), ApplySkin(owner_.data_->setupFrame, skin_));
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const AnimationClipSet> data, bool initializeNow) {
  data_ = std::move(data);
  initialized_ = false;
  if (initializeNow) Initialize(true);
}

bool SkeletonAnimation::LoadSkeletonData(const std::string& clipFile, bool initializeNow) {
  auto data = AnimationClipSet::Load(clipFile);
  if (!data) return false;
  SetSkeletonData(std::move(data), initializeNow);
  return true;
}

void SkeletonAnimation::Initialize(bool overwrite) {
  if (initialized_ && !overwrite) return;
  initialized_ = true;
  state_.ClearTracks();
  pose_.Reset();
  skeleton_.skin_.clear();
  if (!data_) return;
  if (!initialSkinName.empty())
    skeleton_.SetSkin(initialSkinName);
  else if (!data_->skins.empty())
    skeleton_.skin_ = data_->skins.front();
  // Comes before the starting animation, whose scale curves could change the object's own scale
  // that ShowsLater reads.
  ClipPose::ShowsLater(object(), *data_, skeleton_.skin_);
  skeleton_.SetToSetupPose();
  if (!startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
}

TrackEntryRef SkeletonAnimation::PlayThenLoopWindow(int track, const std::string& name, float firstEnd, float loopStart,
                                                    float loopEnd, float entryTimeScale) {
  TrackEntryRef first = state_.SetAnimation(track, name, false);
  if (!first) return nullptr;
  first->animationEnd = firstEnd;
  first->timeScale = entryTimeScale;
  // Queued behind the first entry, and a delay of 0 starts it when that one ends. MakeEntry sets
  // animationEnd to the whole clip, so the bounds of both entries are narrowed only after they are
  // made.
  TrackEntryRef window = state_.AddAnimation(track, name, true, 0);
  window->animationStart = loopStart;
  window->animationEnd = loopEnd;
  window->timeScale = entryTimeScale;
  return window;
}

// The scales of the component, the state and the entry multiply.
void SkeletonAnimation::Advance(float dt) { state_.Update(dt * timeScale); }

// Does nothing when SetSkeletonData has already initialised, so an animation started before Awake
// goes on.
void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
