/*
 * Animates one property of a scene object over time, with each Tween being a component that drives
 * a single TweenType. The static factories find the live tween of that type or add one, then fill
 * in its range, so an object normally has at most one per type. Start stamps the times; each
 * Update turns the clock into a fraction through GetLerpT and passes it to Apply, which writes the
 * value to the transform, rectangle, colour or canvas group. When the time is up, WriteEnd sets
 * the exact end value, the loop type decides whether the tween goes on, and the finish callback
 * runs last.
 */
#include "games/pixel/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Clock.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Quorvale::PixelArt {
namespace {

using engine::Vec3;

// Relies on the three position types being the first values of the enum.
bool IsPosition(Tween::TweenType t) { return t <= Tween::TweenType::PositionZ; }

Vec3 WithAxis(Vec3 v, int i, float value) {
  (i == 0 ? v.x : i == 1 ? v.y : v.z) = value;
  return v;
}
engine::Vec2 WithAxis(engine::Vec2 v, int i, float value) {
  (i == 0 ? v.x : v.y) = value;
  return v;
}

// Rodrigues' formula: v turned by `degrees` about the unit axis k.
Vec3 Turn(Vec3 v, Vec3 k, float degrees) {
  // Positive degrees turn anticlockwise about z: (1, 0, 0) about (0, 0, 1) by 90 has a dot of 0
  // and a cross of (0, 1, 0), so the result is (0, 1, 0). The axis must have length 1, which
  // TurnBy sees to.
  const float a = degrees * 3.14159265358979f / 180.f;
  const float c = std::cos(a), s = std::sin(a);
  const float dot = k.x * v.x + k.y * v.y + k.z * v.z;
  const Vec3 cross{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
  return v * c + cross * s + k * (dot * (1 - c));
}

float Clamp01(float t) { return std::clamp(t, 0.f, 1.f); }

}  // namespace

double Tween::SystemTimeInMilliseconds() { return engine::Clock::Milliseconds(); }

Tween* Tween::GetTween(engine::SceneObject* o, TweenType type) {
  if (!o) return nullptr;
  for (auto& c : o->components()) {
    auto* t = dynamic_cast<Tween*>(c.get());
    if (!t || t->tweenType != type) continue;
    // One told to destroy itself is passed over rather than ending the search: a request in the same
    // frame then finds the new tween made after it instead of adding yet another of the same type.
    if (t->isDestroyed || t->destroyed()) continue;
    return t;
  }
  return nullptr;
}

void Tween::RemoveTween(engine::SceneObject* o, TweenType type) {
  if (Tween* t = GetTween(o, type)) t->DestroyTween();
}

void Tween::RemoveAllTweens(engine::SceneObject* o) {
  if (!o) return;
  // Removal only stops the tweens: each property stays at the value last written, and no finish
  // callback runs.
  for (Tween* t : o->GetComponents<Tween>()) t->DestroyTween();
}

Tween& Tween::GetOrAdd(engine::SceneObject& o, TweenType type, TweenStyle s, float duration, LoopType loop) {
  Tween* t = GetTween(&o, type);
  if (!t) {
    t = &o.AddComponent<Tween>();
    // The type is set once, when the component is made, and is what GetTween later finds it by.
    // The times are not touched here: Start sets them for a new tween, and SetTimes restarts one
    // that is already running.
    t->tweenType = type;
  }
  t->tweenStyle = s;
  t->duration = duration;
  t->loopType = loop;
  return *t;
}

Tween* Tween::CreateTween(engine::SceneObject* o, TweenType type, TweenStyle s, float from, float to, float duration,
                          bool local, LoopType loop) {
  // All factories return null for a missing object, so a caller that sets a callback or a curve on
  // the result has to check it first.
  if (!o) return nullptr;
  Tween& t = GetOrAdd(*o, type, s, duration, loop);
  t.fromValue = from;
  t.toValue = to;
  t.useLocal = local;
  return &t;
}

Tween* Tween::CreateRotationTween(engine::SceneObject* o, Vec3 point, engine::SceneObject* pointT, Vec3 axis,
                                  TweenStyle s, float angle, float duration, LoopType loop) {
  if (!o) return nullptr;
  Tween& t = GetOrAdd(*o, TweenType::Rotation, s, duration, loop);
  t.point = point;
  t.pointT = pointT;
  t.axis = axis;
  t.fromValue = 0;
  t.toValue = angle;
  // The rotation is applied as differences from angleSoFar, so clearing it makes the new arc begin
  // at the object's present place.
  t.angleSoFar = 0;
  return &t;
}

Tween* Tween::CreateColourTween(engine::SceneObject* o, TweenType type, TweenStyle s, engine::Color from,
                                engine::Color to, float duration, LoopType loop) {
  if (!o) return nullptr;
  Tween& t = GetOrAdd(*o, type, s, duration, loop);
  t.fromColour = from;
  t.toColour = to;
  return &t;
}

Tween* Tween::PositionX(engine::SceneObject* o, TweenStyle s, float from, float to, float d, bool local, LoopType l) {
  return CreateTween(o, TweenType::PositionX, s, from, to, d, local, l);
}
Tween* Tween::PositionY(engine::SceneObject* o, TweenStyle s, float from, float to, float d, bool local, LoopType l) {
  return CreateTween(o, TweenType::PositionY, s, from, to, d, local, l);
}
Tween* Tween::PositionZ(engine::SceneObject* o, TweenStyle s, float from, float to, float d, bool local, LoopType l) {
  return CreateTween(o, TweenType::PositionZ, s, from, to, d, local, l);
}
Tween* Tween::ScaleX(engine::SceneObject* o, TweenStyle s, float from, float to, float d, LoopType l) {
  // The local flag has no effect for scales: WriteValue reads useLocal for the position types
  // only, and scales are written to the local scale in any case.
  return CreateTween(o, TweenType::ScaleX, s, from, to, d, true, l);
}
Tween* Tween::ScaleY(engine::SceneObject* o, TweenStyle s, float from, float to, float d, LoopType l) {
  return CreateTween(o, TweenType::ScaleY, s, from, to, d, true, l);
}
Tween* Tween::ScaleZ(engine::SceneObject* o, TweenStyle s, float from, float to, float d, LoopType l) {
  return CreateTween(o, TweenType::ScaleZ, s, from, to, d, true, l);
}
Tween* Tween::RotateX(engine::SceneObject* o, TweenStyle s, float from, float to, float d, LoopType l) {
  return CreateTween(o, TweenType::RotateX, s, from, to, d, false, l);
}
Tween* Tween::RotateY(engine::SceneObject* o, TweenStyle s, float from, float to, float d, LoopType l) {
  return CreateTween(o, TweenType::RotateY, s, from, to, d, false, l);
}
Tween* Tween::RotateZ(engine::SceneObject* o, TweenStyle s, float from, float to, float d, LoopType l) {
  return CreateTween(o, TweenType::RotateZ, s, from, to, d, false, l);
}
Tween* Tween::RotateAround(engine::SceneObject* o, TweenStyle s, Vec3 point, Vec3 axis, float angle, float d,
                           LoopType l) {
  return CreateRotationTween(o, point, nullptr, axis, s, angle, d, l);
}
Tween* Tween::RotateAround(engine::SceneObject* o, TweenStyle s, engine::SceneObject* pivot, Vec3 axis, float angle,
                           float d, LoopType l) {
  return CreateRotationTween(o, {}, pivot, axis, s, angle, d, l);
}
Tween* Tween::Colour(engine::Graphic* g, TweenStyle s, engine::Color from, engine::Color to, float d, LoopType l) {
  // The tween is put on the object that holds the graphic, and WriteColour looks the component up
  // again at each write, so no pointer to it is kept.
  return CreateColourTween(g ? &g->object() : nullptr, TweenType::ColourGraphic, s, from, to, d, l);
}
Tween* Tween::Colour(engine::SpriteRenderer* r, TweenStyle s, engine::Color from, engine::Color to, float d,
                     LoopType l) {
  return CreateColourTween(r ? &r->object() : nullptr, TweenType::ColourMaterial, s, from, to, d, l);
}
Tween* Tween::PivotX(engine::RectTransform* r, TweenStyle s, float from, float to, float d) {
  return CreateTween(r ? &r->object() : nullptr, TweenType::PivotX, s, from, to, d, false, LoopType::None);
}
Tween* Tween::PivotY(engine::RectTransform* r, TweenStyle s, float from, float to, float d) {
  return CreateTween(r ? &r->object() : nullptr, TweenType::PivotY, s, from, to, d, false, LoopType::None);
}
Tween* Tween::RectTransformWidth(engine::RectTransform* r, TweenStyle s, float from, float to, float d) {
  return CreateTween(r ? &r->object() : nullptr, TweenType::RectTransformWidth, s, from, to, d, false, LoopType::None);
}
Tween* Tween::RectTransformHeight(engine::RectTransform* r, TweenStyle s, float from, float to, float d) {
  return CreateTween(r ? &r->object() : nullptr, TweenType::RectTransformHeight, s, from, to, d, false, LoopType::None);
}
Tween* Tween::CanvasGroupAlpha(engine::CanvasGroup* g, TweenStyle s, float from, float to, float d) {
  return CreateTween(g ? &g->object() : nullptr, TweenType::CanvaGroup, s, from, to, d, false, LoopType::None);
}

Tween* Tween::TweenRotationPoint(TweenStyle s, Vec3 from, Vec3 to, float d, LoopType loop) {
  if (tweenType != TweenType::Rotation) return nullptr;
  // The point gets a second tween on the same object, which moves the pivot of the rotation while
  // that runs. It shows only when the rotation has no pivot object, since TurnBy prefers pointT to
  // point.
  Tween& t = GetOrAdd(object(), TweenType::RotationPoint, s, d, loop);
  t.fromPoint = from;
  t.toPoint = to;
  return &t;
}

void Tween::SetTimes() {
  // The clock and duration are in milliseconds. A loop counts its next pass from the present
  // frame, so the time by which the last pass overran is dropped.
  startTime = SystemTimeInMilliseconds();
  endTime = startTime + duration;
}

void Tween::DestroyTween() {
  // The flag takes effect at once: Update and GetTween pass over this tween even while the
  // component is still listed on the object.
  isDestroyed = true;
  engine::Destroy(*this);
}

void Tween::Start() { SetTimes(); }

void Tween::Update() {
  if (isDestroyed) return;
  const double now = SystemTimeInMilliseconds();
  if (now < endTime) {
    Apply(GetLerpT(now));
    return;
  }
  // The last frame rarely falls exactly on endTime, so the end value is written outright instead
  // of being interpolated. With None the tween is marked destroyed before the callback runs, so a
  // callback that starts another tween of the same type gets a new component and not this finished
  // one.
  switch (loopType) {
    case LoopType::None:
      WriteEnd(true);
      DestroyTween();
      break;
    case LoopType::Reset:
      SetTimes();
      WriteEnd(false);
      break;
    case LoopType::Reverse:
      SetTimes();
      WriteEnd(true);
      Reverse();
      break;
  }
  // The callback may re-target or remove this tween; it is the last thing this frame reads of it.
  if (finishCallback) {
    // Called through a copy, because the callback may replace finishCallback on this very tween,
    // which would destroy the function while it runs. Looping tweens come here at the end of every
    // pass.
    OnTweenFinished callback = finishCallback;
    callback(object());
  }
}

float Tween::GetLerpT(double now) const {
  // A zero duration is over at its first frame; a stray call must not divide by zero.
  const float t = duration > 0 ? static_cast<float>((now - startTime) / duration) : 1.f;
  // A curve takes the place of the style. Otherwise halfway through, at t = 0.5, EaseIn gives
  // 0.125, EaseOut gives 1 - 0.125 = 0.875 and Linear gives 0.5.
  if (animationCurve) return animationCurve->Evaluate(t);
  switch (tweenStyle) {
    case TweenStyle::EaseIn:
      return t * t * t;
    case TweenStyle::EaseOut: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case TweenStyle::Linear:
      break;
  }
  return t;
}

void Tween::Apply(float t) {
  // The fraction is held within 0 to 1, so a curve that overshoots is cut off at the ends of the
  // range.
  const float c = Clamp01(t);
  switch (tweenType) {
    case TweenType::Rotation: {
      const float angle = fromValue + (toValue - fromValue) * c;
      // Only the step since the last frame is turned, because the object's position is itself the
      // running state: going from 0 to 90, a fraction of 0.5 after 0.4 turns by 45 - 36 = 9
      // degrees.
      TurnBy(angle - angleSoFar);
      angleSoFar = angle;
      return;
    }
    case TweenType::RotationPoint:
      WritePoint(Vec3::Lerp(fromPoint, toPoint, c));
      return;
    case TweenType::ColourGraphic:
    case TweenType::ColourMaterial:
      WriteColour(engine::Color::Lerp(fromColour, toColour, c));
      return;
    default:
      WriteValue(fromValue + (toValue - fromValue) * c);
  }
}

void Tween::WriteEnd(bool to) {
  switch (tweenType) {
    case TweenType::Rotation:
      TurnBy(to ? toValue - angleSoFar : -toValue);
      angleSoFar = 0;
      return;
    case TweenType::RotationPoint:
      WritePoint(to ? toPoint : fromPoint);
      return;
    case TweenType::ColourGraphic:
    case TweenType::ColourMaterial:
      WriteColour(to ? toColour : fromColour);
      return;
    default:
      WriteValue(to ? toValue : fromValue);
  }
}

void Tween::Reverse() {
  // The comparison takes in the position, scale, single-axis rotation and Rotation types, and so
  // depends on their order in the enum. The pivot, size and canvas group types are not swapped;
  // their factories create them with LoopType::None.
  if (tweenType <= TweenType::Rotation) {
    std::swap(fromValue, toValue);
  } else if (tweenType == TweenType::ColourGraphic || tweenType == TweenType::ColourMaterial) {
    std::swap(fromColour, toColour);
  } else if (tweenType == TweenType::RotationPoint) {
    std::swap(fromPoint, toPoint);
  }
}

void Tween::WriteValue(float v) {
  engine::Transform& tr = transform();
  const auto type = static_cast<int>(tweenType);
  if (IsPosition(tweenType)) {
    const int i = type;
    // Local space wins over the rectangle. The anchored position has only x and y, so z always
    // goes to the world position, as does an object without a rectangle.
    if (useLocal) {
      tr.SetLocalPosition(WithAxis(tr.localPosition(), i, v));
    } else if (useRectTransform && i < 2 && tr.rect()) {
      tr.rect()->anchoredPosition = WithAxis(tr.rect()->anchoredPosition, i, v);
    } else {
      tr.SetPosition(WithAxis(tr.position(), i, v));
    }
    return;
  }
  switch (tweenType) {
    case TweenType::ScaleX:
    case TweenType::ScaleY:
    case TweenType::ScaleZ:
      // The offsets 3, 6, 13 and 15 in this switch are the enum values of ScaleX, RotateX, PivotX
      // and RectTransformWidth, and turn a type into an axis index: ScaleY is 4, and 4 - 3 = 1 is
      // y. Reordering the enum or inserting a type would write to the wrong axis.
      tr.SetLocalScale(WithAxis(tr.localScale(), type - 3, v));
      return;
    case TweenType::RotateX:
    case TweenType::RotateY: {
      // Only z is inherited from parents here, so the world x and y angles are the local ones.
      tr.SetLocalEulerAngles(WithAxis(tr.localEulerAngles(), type - 6, v));
      return;
    }
    case TweenType::RotateZ:
      tr.SetRotation(v);
      return;
    case TweenType::PivotX:
    case TweenType::PivotY:
      if (tr.rect()) tr.rect()->pivot = WithAxis(tr.rect()->pivot, type - 13, v);
      return;
    case TweenType::RectTransformWidth:
    case TweenType::RectTransformHeight:
      if (tr.rect()) tr.rect()->sizeDelta = WithAxis(tr.rect()->sizeDelta, type - 15, v);
      return;
    case TweenType::CanvaGroup:
      if (auto* g = object().GetComponent<engine::CanvasGroup>()) g->alpha = v;
      return;
    default:
      return;
  }
}

void Tween::WriteColour(engine::Color c) {
  if (tweenType == TweenType::ColourGraphic) {
    if (auto* g = object().GetComponent<engine::Graphic>()) g->color = c;
  } else if (auto* r = object().GetComponent<engine::SpriteRenderer>()) {
    r->color = c;
  }
}

void Tween::WritePoint(Vec3 p) {
  // The rotation is looked up at every write, since it can end or be removed first. Without it
  // there is nothing left to steer, so the point tween ends itself.
  if (Tween* rotation = GetTween(&object(), TweenType::Rotation)) {
    rotation->point = p;
  } else {
    DestroyTween();
  }
}

void Tween::TurnBy(float degrees) {
  // The pivot's position is read at every step, so the object keeps circling a pivot that moves.
  const Vec3 pivot = pointT ? pointT->transform().position() : point;
  const float len = axis.Length();
  // An axis of length zero has no direction and would divide by zero below, so nothing turns.
  if (len <= 0) return;
  const Vec3 k = axis / len;
  engine::Transform& tr = transform();
  tr.SetPosition(pivot + Turn(tr.position() - pivot, k, degrees));
  // Objects here turn about z only: the orientation follows the axis's z part.
  tr.SetRotation(tr.rotation() + degrees * k.z);
}

}  // namespace Quorvale::PixelArt
