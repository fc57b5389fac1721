#pragma once
// Shows one moment of a clip on an object: its sprite frame (on a SpriteRenderer, else an interface
// Image) and its property curves; and calls the clip's events between two times. Shared by the
// Animator and the skeletal-animation stand-in.
#include <set>
#include <string>

#include "engine/anim/AnimationClip.hpp"

namespace engine {

class SceneObject;

class ClipPose {
 public:
  // Applies the clip at `time` seconds (already wrapped or clamped by the caller).
  void Apply(const AnimationClip& clip, float time, SceneObject& object, const std::string& skin);
  // Shows a sprite path on the object's sprite renderer or image (skipped when it already shows it).
  void ShowSprite(SceneObject& object, const std::string& path);
  // Every frame of the clips (in that skin) as the sprites the object shows later: the warm-up makes them
  // ready as it draws the one shown now, so that a clip started later (a win's cheer) rasterises nothing.
  static void ShowsLater(SceneObject& object, const AnimationClipSet& clips, const std::string& skin);
  // Forgets which sprite is shown, so the next Apply sets it again.
  void Reset() { shownPath_.clear(); }

  // Calls the events with from < time <= to (from < 0 takes in events at 0) on every behaviour of the
  // object; answers false when `stillCurrent` stops answering true (a handler changed the state).
  template <class StillCurrent>
  bool FireEvents(const AnimationClip& clip, float from, float to, SceneObject& object, StillCurrent stillCurrent) {
    for (const AnimationEvent& e : clip.events) {
      if (e.time <= from || e.time > to) continue;
      Dispatch(object, e);
      if (!stillCurrent()) return false;
    }
    return true;
  }
  void Dispatch(SceneObject& object, const AnimationEvent& event);

 private:
  std::string shownPath_;
  std::set<std::string> unanswered_;  // warned once per method
};

}  // namespace engine
