/*
 * Moves the content by its anchored position in answer to drags, the wheel and its own speed.
 * Input handlers place the content at once, and LateUpdate then applies spring or inertia,
 * measures the drag's speed and reports changes. Edge handling rests on CalculateOffset, which
 * compares view and content bounds in the viewport's local space. The previous position, view and
 * bounds are stored at the end of each LateUpdate for the next one to compare with.
 */
#include "engine/ui/ScrollRect.hpp"

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {
// Returns a reference, so that one loop over the axes can also write x or y.
float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped spring toward the target (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step reached or passed the target from either side; the content then stops
  // exactly there. dt must be above 0, which LateUpdate checks before calling.
  if ((target - current > 0) == (out > target)) {
    out = target;
    speed = (out - target) / dt;
  }
  return out;
}

// How far elastic content follows the pointer past an edge: less the farther it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result nears viewSize but does not reach it: in a view of 100, a pull of 100 gives (1 - 1
  // / 1.55) * 100, about 35.5.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}
}  // namespace

void ScrollRect::OnAdded() {
  if (!object().GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}

RectTransform& ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return *v;
  return *object().GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Rect r = viewRect().rect();
  return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content.get();
  if (!c) return {};
  // Going through world corners lets content with its own scale or turn be measured in the view's
  // space.
  Affine2 toView = viewRect().transform().worldMatrix().Inverse();
  auto corners = c->GetWorldCorners();
  Vec2 lo = toView.Apply(corners[0]), hi = lo;
  for (auto& w : corners) {
    Vec2 p = toView.Apply(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, grown about its pivot, so it rests at its pivot side.
  Bounds view = ViewBounds();
  Bounds b{lo, hi};
  for (int axis = 0; axis < 2; ++axis) {
    float excess = Along(view.size(), axis) - Along(b.size(), axis);
    if (excess <= 0) continue;
    // For a view from 0 to 100 and content from 60 to 100 with pivot 1, the excess is 60 and the
    // centre 80 - 60 * 0.5 = 50. The bounds become 0 to 100 and the top edge stays put.
    float centre = (Along(b.min, axis) + Along(b.max, axis)) / 2 - excess * (Along(c->pivot, axis) - 0.5f);
    float half = Along(view.size(), axis) / 2;
    Along(b.min, axis) = centre - half;
    Along(b.max, axis) = centre + half;
  }
  return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Bounds view = ViewBounds(), b = ContentBounds();
  b.min += delta;
  b.max += delta;
  if (horizontal) {
    // Content counts as at least view-sized, so a gap at one side can be closed without opening
    // one at the other. With the view at 0 to 100 and content at 0 to 300, a delta of 20 leaves a
    // gap on the left and gives an offset of -20.
    float minOffset = view.min.x - b.min.x, maxOffset = view.max.x - b.max.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float minOffset = view.min.y - b.min.y, maxOffset = view.max.y - b.max.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  // An axis that is switched off keeps its place whatever the caller worked out.
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  c->anchoredPosition = p;
}

bool ScrollRect::LocalCursor(Vec2 screenPoint, Vec2& local) const {
  return viewRect().ScreenPointToLocalPoint(screenPoint, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  if (!LocalCursor(e.position, pointerStartLocal_)) return;
  contentStartPosition_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  Vec2 local;
  if (!LocalCursor(e.position, local)) return;
  // Measured from the drag's start and not from the last event, so the rubber pull below does not
  // add up from event to event.
  Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vec2 offset = CalculateOffset(position - content->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    Vec2 view = ViewBounds().size();
    // The offset has put the content back at the edge; this lets it out again by the damped
    // amount. Pulled 100 past the left edge of a view of 100, it ends about 35.5 past it.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData&, float amount) {
  if (!isActiveAndEnabled() || !content) return;
  // Wheel down (negative) brings later content into view: down a column, right along a row.
  Vec2 delta{0, -amount};
  if (horizontal && !vertical)
    delta = {amount, 0};
  else if (!horizontal)
    delta.x = 0;
  // Holds until the end of the next LateUpdate and makes the elastic spring three times slower
  // there, so it does not fight the wheel.
  scrolling_ = true;
  // One notch down is an amount of -1: at a sensitivity of 30 a column moves up by 30, and a row
  // moves left by 30.
  Vec2 position = content->anchoredPosition + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
  SetContentAnchoredPosition(position);
}

void ScrollRect::Update() {
  // A finger put down on a moving list stops it, whatever inside the list it lands on.
  if (!dragging_ && Input::GetMouseButtonDown() && (velocity_.x != 0 || velocity_.y != 0)) {
    // The raycast runs just for a press while the content has speed.
    SceneObject* top = EventSystem::RaycastTop(Input::mousePosition());
    if (top && top->transform().IsChildOf(transform())) velocity_ = {};
  }
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  Vec2 offset = CalculateOffset({0, 0});
  if (dt > 0) {
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
      Vec2 position = c->anchoredPosition;
      for (int axis = 0; axis < 2; ++axis) {
        float& v = Along(velocity_, axis);
        // Past an edge the spring replaces inertia on that axis, starting from the current speed,
        // so a flick runs over the edge smoothly.
        if (movementType == MovementType::Elastic && Along(offset, axis) != 0) {
          float speed = v;
          float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
          float cur = Along(c->anchoredPosition, axis);
          Along(position, axis) = SmoothDamp(cur, cur + Along(offset, axis), speed, smoothTime, dt);
          if (std::fabs(speed) < 1) speed = 0;
          v = speed;
        } else if (inertia) {
          // The power makes the slowdown independent of frame rate: at a rate of 0.135, a speed of
          // 1000 is about 367 after half a second, in one step or in many.
          v *= std::pow(decelerationRate, dt);
          // The decay alone would never reach zero, so speeds under one unit per second are cut
          // off.
          if (std::fabs(v) < 1) v = 0;
          Along(position, axis) += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      Vec2 newVelocity = (c->anchoredPosition - prevPosition_) / dt;
      // Blends over several frames, so that one jerky frame before release does not set the whole
      // speed. The limit of 1 keeps long frames from overshooting the new speed.
      velocity_ = Vec2::Lerp(velocity_, newVelocity, std::min(1.f, dt * 10));
    }
  }
  // Measured again, because the content may have moved above.
  Bounds view = ViewBounds(), bounds = ContentBounds();
  // The first run just records, as there is nothing to compare with yet.
  if (havePrev_ && (view != prevView_ || bounds != prevContent_ || c->anchoredPosition != prevPosition_))
    onValueChanged.Invoke(normalizedPosition());
  prevView_ = view;
  prevContent_ = bounds;
  prevPosition_ = c->anchoredPosition;
  havePrev_ = true;
  scrolling_ = false;
}

void ScrollRect::OnDisable() {
  // A drag cut off by disabling must not go on when the object is enabled again.
  dragging_ = false;
  velocity_ = {};
}

float ScrollRect::NormalizedAlong(int axis) const {
  if (!content) return 0;
  Bounds view = ViewBounds(), b = ContentBounds();
  float hidden = Along(b.size(), axis) - Along(view.size(), axis);
  if (hidden <= 0.001f) return Along(view.min, axis) > Along(b.min, axis) ? 1.f : 0.f;
  // With the view at 0 to 100 and content at -50 to 250, 200 units are hidden and the result is 50
  // / 200 = 0.25.
  return (Along(view.min, axis) - Along(b.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedAlong(int axis, float v) {
  RectTransform* c = content.get();
  if (!c) return;
  Bounds view = ViewBounds(), b = ContentBounds();
  float hidden = Along(b.size(), axis) - Along(view.size(), axis);
  // The inverse of NormalizedAlong: 0.25 of 200 hidden units puts the content's lower edge 50
  // below the view's.
  float targetMin = Along(view.min, axis) - v * hidden;
  float moved = targetMin - Along(b.min, axis);
  if (std::fabs(moved) <= 0.01f) return;
  Along(c->anchoredPosition, axis) += moved;
  // Otherwise inertia would carry the content away from the place just set.
  Along(velocity_, axis) = 0;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAlong(0, p.x);
  SetNormalizedAlong(1, p.y);
}

}  // namespace engine
