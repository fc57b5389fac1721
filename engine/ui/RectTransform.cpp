/*
 * Ties a rectangle to its object's transform, sets its offsets from margins or a size, and
 * converts between screen and local space. OnAdded registers it on the transform as rectangle and
 * placement, and the destructor takes that back. Point tests are made in local space, so they hold
 * for turned rectangles too.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Bounds.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

RectTransform::~RectTransform() {
  // Another rectangle may have taken the link since, and its pointers must stay.
  if (linked_ && transform().rect_ == this) {
    transform().rect_ = nullptr;
    transform().placement_ = nullptr;
    Transform::NoteLinkChange();
  }
}

void RectTransform::OnAdded() {
  Transform& t = transform();
  Vec3 lp = t.localPosition_;
  t.rect_ = this;
  t.placement_ = this;
  placed_ = &t;
  Transform::NoteLinkChange();
  linked_ = true;
  z = lp.z;
  // A rectangle added to an object that already has a place keeps it.
  if (lp.x != 0 || lp.y != 0) SetFromLocalPosition(lp);
}

SceneObject& CreateRect(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& o = SceneObject::Create(name, parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return o;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // With pivot p, the offsets are the distance from the anchored edges.
  sizeDelta = {-(left + right), -(bottom + top)};
  // With margins left 10 and right 30 and a pivot of 0.5, sizeDelta.x is -40 and the position 10 *
  // 0.5 - 30 * 0.5 = -10.
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::SetSize(Vec2 s) {
  Rect pr = ParentRect();
  // The anchors already span part of the parent. In a parent 200 wide with anchors 0 to 0.5, a
  // width of 150 needs a sizeDelta.x of 50.
  sizeDelta = {s.x - pr.width * (anchorMax.x - anchorMin.x), s.y - pr.height * (anchorMax.y - anchorMin.y)};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  Affine2 m = transform().worldMatrix();
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y})};
}

Rect RectTransform::ScreenRect() const { return BoundsOf(GetWorldCorners()); }

bool RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const {
  Affine2 m = transform().worldMatrix();
  // A scale of zero leaves nothing to invert; local is then left as it was.
  if (std::fabs(m.Determinant()) < 1e-12f) return false;
  local = m.Inverse().Apply(screenPoint);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  Vec2 local;
  if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
  return rect().Contains(local);
}

Canvas* RectTransform::canvas() const { return object().GetComponentInParent<Canvas>(); }

}  // namespace engine
