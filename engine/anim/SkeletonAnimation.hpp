#pragma once
// A stand-in for a skeletal-animation runtime, with the calls the games make of one, playing our own
// sprite-frame clips. The skeleton data is a clip file (format at the top of AnimationClip.hpp):
// each clip is an animation, "skins" are the skin names that replace {skin} in frame paths, and
// "setup" is the set-up pose's sprite. The component shows frames on its object's SpriteRenderer,
// else on its interface Image (so it also serves as the interface's skeleton graphic).
//
//   auto& pig = obj.AddComponent<SkeletonAnimation>();
//   pig.LoadSkeletonData("pinpull/pig.anim");
//   pig.timeScale = 1;
//   pig.animationState().ClearTracks();
//   pig.skeleton().SetToSetupPose();
//   auto first = pig.animationState().SetAnimation(0, "angry", false);
//   first->animationEnd = 3.9666667f;                      // cut the first play short
//   auto window = pig.animationState().AddAnimation(0, "angry", true, 0);
//   window->animationStart = 4.f;                          // then loop frames 120 to 160
//   window->animationEnd = 5.3333335f;
//
// Tracks play entries in turn: an entry queued with delay <= 0 starts when the one before it has
// played its duration (animationEnd - animationStart) plus the delay; with delay > 0 it starts
// `delay` seconds into the one before. Completion callbacks run at the end of each loop (once for
// an entry that does not loop). Higher tracks draw over lower ones.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/ClipPose.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class SkeletonAnimation;

struct TrackEntry {
  using Callback = std::function<void(TrackEntry&)>;
  int trackIndex = 0;
  std::string animationName;
  std::shared_ptr<const AnimationClip> animation;
  bool loop = false;
  float timeScale = 1.f;
  float animationStart = 0.f;
  float animationEnd = 0.f;  // the clip's length unless changed
  float delay = 0.f;
  float trackTime = 0.f;  // seconds played, after time scales

  float duration() const { return animationEnd - animationStart; }
  // The time in the animation shown now: inside the window, wrapped when looping.
  float AnimationTime() const;
  bool IsComplete() const { return trackTime >= duration(); }
  void OnComplete(Callback fn) { complete.push_back(std::move(fn)); }
  std::vector<Callback> complete;

 private:
  friend class AnimationState;
  int completions_ = 0;
  bool started_ = false;  // became the track's current entry
};
using TrackEntryRef = std::shared_ptr<TrackEntry>;

class AnimationState {
 public:
  explicit AnimationState(SkeletonAnimation& owner) : owner_(owner) {}
  float timeScale = 1.f;

  // Replaces what the track plays (and what was queued); none for an unknown animation (logged).
  TrackEntryRef SetAnimation(int track, const std::string& name, bool loop);
  // Queues behind the track's last entry (plays at once on an empty track after `delay`).
  TrackEntryRef AddAnimation(int track, const std::string& name, bool loop, float delay);
  void ClearTracks();
  void ClearTrack(int track);
  TrackEntryRef GetCurrent(int track) const;
  // Runs for every entry of every track that completes.
  void OnComplete(TrackEntry::Callback fn) { complete_.push_back(std::move(fn)); }

  void Update(float dt);
  // Shows the current entries' frames (lower tracks first).
  void Apply();

 private:
  struct Track {
    TrackEntryRef current;
    std::vector<TrackEntryRef> queue;
  };
  TrackEntryRef MakeEntry(int track, const std::string& name, bool loop);
  Track& TrackAt(int index);
  void Complete(TrackEntry& e);

  SkeletonAnimation& owner_;
  std::vector<Track> tracks_;
  std::vector<TrackEntry::Callback> complete_;
};

class Skeleton {
 public:
  explicit Skeleton(SkeletonAnimation& owner) : owner_(owner) {}
  // Selects the frame set of a skin; an unknown name is logged and changes nothing.
  void SetSkin(const std::string& name);
  const std::string& skinName() const { return skin_; }
  // Shows the set-up pose's sprite. Bones have no pose of their own here, so these three agree.
  void SetToSetupPose();
  void SetSlotsToSetupPose() { SetToSetupPose(); }
  void SetBonesToSetupPose() {}

 private:
  friend class SkeletonAnimation;
  friend class AnimationState;
  SkeletonAnimation& owner_;
  std::string skin_;
};

class SkeletonAnimation : public Behaviour {
 public:
  // Set before the component goes live (or call Initialize after changing them).
  std::string initialSkinName;  // empty: the data's first skin
  std::string startingAnimation;
  bool startingLoop = false;
  float timeScale = 1.f;
  bool useUnscaledTime = false;

  // Takes new data and initializes at once, or (initializeNow false) when the component wakes.
  void SetSkeletonData(std::shared_ptr<const AnimationClipSet> data, bool initializeNow = true);
  bool LoadSkeletonData(const std::string& clipFile, bool initializeNow = true);  // false (logged) when unusable
  const std::shared_ptr<const AnimationClipSet>& skeletonData() const { return data_; }
  // Back to the start: tracks cleared, the initial skin, the set-up pose, the starting animation.
  void Initialize(bool overwrite = true);

  AnimationState& animationState() { return state_; }
  Skeleton& skeleton() { return skeleton_; }

  // Plays `name` once up to `firstEnd`, then loops it between `loopStart` and `loopEnd`.
  TrackEntryRef PlayThenLoopWindow(int track, const std::string& name, float firstEnd, float loopStart, float loopEnd,
                                   float entryTimeScale = 1.f);

  void Advance(float dt);
  void Awake() override;
  void Update() override;

 private:
  friend class AnimationState;
  friend class Skeleton;
  std::shared_ptr<const AnimationClipSet> data_;
  AnimationState state_{*this};
  Skeleton skeleton_{*this};
  ClipPose pose_;
  bool initialized_ = false;
};

// In the interface the same component plays on an Image.
using SkeletonGraphic = SkeletonAnimation;

}  // namespace engine
