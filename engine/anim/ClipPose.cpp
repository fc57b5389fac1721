/*
 * Writes one moment of a clip onto a scene object. Apply picks the frame for ShowSprite, then
 * evaluates each track and lets ApplyProperty route the value to the transform, the interface
 * rectangle or, through SetColorChannel, a colour. ShowSprite remembers the last path in
 * shownPath_ and skips a repeat, so code that needs the sprite set again calls Reset first.
 * ShowsLater gathers sprites and resting scales ahead of playback, and Dispatch passes events to
 * the object's behaviours.
 */
#include "engine/anim/ClipPose.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/ScalesLater.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

void SetColorChannel(SceneObject& o, AnimProperty p, float v) {
  Color* c = nullptr;
  if (auto* sr = o.GetComponent<SpriteRenderer>())
    c = &sr->color;
  else if (auto* g = o.GetComponent<Graphic>())
    c = &g->color;
  if (!c) return;
  switch (p) {
    case AnimProperty::ColorR:
      c->r = v;
      break;
    case AnimProperty::ColorG:
      c->g = v;
      break;
    case AnimProperty::ColorB:
      c->b = v;
      break;
    default:
      c->a = v;
      break;
  }
}

void ApplyProperty(SceneObject& o, AnimProperty p, float v) {
  Transform& t = o.transform();
  RectTransform* rt = o.GetComponent<RectTransform>();
  switch (p) {
    case AnimProperty::PositionX:
    case AnimProperty::PositionY: {
      if (rt) {
        (p == AnimProperty::PositionX ? rt->anchoredPosition.x : rt->anchoredPosition.y) = v;
      } else {
        // Copied, changed on one axis and written back, so the other axis and z keep their values.
        Vec3 lp = t.localPosition();
        (p == AnimProperty::PositionX ? lp.x : lp.y) = v;
        t.SetLocalPosition(lp);
      }
      break;
    }
    case AnimProperty::Rotation:
      t.SetLocalRotation(v);
      break;
    case AnimProperty::ScaleX:
    case AnimProperty::ScaleY: {
      Vec3 s = t.localScale();
      (p == AnimProperty::ScaleX ? s.x : s.y) = v;
      t.SetLocalScale(s);
      break;
    }
    case AnimProperty::Scale: {
      Vec3 s = t.localScale();
      t.SetLocalScale({v, v, s.z});
      break;
    }
    default:
      SetColorChannel(o, p, v);
      break;
  }
}

}  // namespace

void ClipPose::ShowsLater(SceneObject& object, const AnimationClipSet& clips, const std::string& skin) {
  std::vector<SpriteRef> later;
  for (const auto& [name, clip] : clips.clips)
    for (const std::string& frame : clip->frames) {
      SpriteRef s = Sprites::Load(ApplySkin(frame, skin));
      if (std::find(later.begin(), later.end(), s) == later.end()) later.push_back(std::move(s));
    }
  if (auto* sr = object.GetComponent<SpriteRenderer>())
    sr->shownLater = std::move(later);
  else if (auto* img = object.GetComponent<Image>())
    img->shownLater = std::move(later);
  // And the scales its clips leave it at (a squash that settles at a pose bigger than the object's own).
  const Vec3 own = object.transform().localScale();
  for (const auto& [name, clip] : clips.clips) {
    // Each clip starts again from the object's own scale, so an axis it does not animate keeps it:
    // own (1, 1) with a scaleX curve ending at 1.2 rests at (1.2, 1).
    Vec2 rest{own.x, own.y};
    bool scaled = false;
    for (const PropertyTrack& track : clip->tracks) {
      // Tracks of children do not scale this object, and an empty curve has no last key to read.
      if (!track.path.empty() || track.curve.empty()) continue;
      const float last = track.curve.keys.back().value;
      if (track.property == AnimProperty::ScaleX || track.property == AnimProperty::Scale) rest.x = last, scaled = true;
      if (track.property == AnimProperty::ScaleY || track.property == AnimProperty::Scale) rest.y = last, scaled = true;
    }
    if (scaled) ScalesLater::Add(object, rest);
  }
}

void ClipPose::ShowSprite(SceneObject& object, const std::string& path) {
  // The remembered path is not tied to an object, so one ClipPose has to serve a single object or
  // be Reset between objects. An empty path leaves the present sprite alone.
  if (path.empty() || path == shownPath_) return;
  shownPath_ = path;
  if (auto* sr = object.GetComponent<SpriteRenderer>())
    sr->SetSprite(path);
  else if (auto* img = object.GetComponent<Image>())
    img->SetSprite(path);
}

void ClipPose::Apply(const AnimationClip& clip, float time, SceneObject& object, const std::string& skin) {
  int frame = clip.FrameAt(time);
  if (frame >= 0) ShowSprite(object, clip.FramePath(frame, skin));
  // Tracks are written in order, so a scaleX track after a scale track on the same target decides
  // x.
  for (const PropertyTrack& track : clip.tracks) {
    SceneObject* target = &object;
    if (!track.path.empty()) {
      Transform* t = object.transform().Find(track.path);
      // A path that finds no child skips this track only.
      if (!t) continue;
      target = &t->object();
    }
    ApplyProperty(*target, track.property, track.curve.Evaluate(time));
  }
}

void ClipPose::Dispatch(SceneObject& object, const AnimationEvent& event) {
  bool answered = false;
  // Behaviours may be added or removed by a handler; walk a snapshot held by weak handles.
  std::vector<Ref<Behaviour>> receivers;
  for (Behaviour* b : object.GetComponents<Behaviour>()) receivers.emplace_back(b);
  // The call stands before the test of answered, so each live receiver is called; the other way
  // round, the first answer would cut off the rest.
  for (auto& b : receivers)
    if (b && !b->destroyed()) answered = b->OnAnimationEvent(event.method, event.argument) || answered;
  if (!answered && unanswered_.insert(event.method).second)
    Log::Warning("Animation event '" + event.method + "' on '" + object.name() + "' has no receiver");
}

}  // namespace engine
