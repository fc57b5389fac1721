#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Bounds.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

RectTransform::~RectTransform() {
  if (linked_ && transform().rect_ == this) {
    transform().rect_ = nullptr;
    Transform::NoteLinkChange();
  }
}

void RectTransform::OnAdded() {
  Transform& t = transform();
  Vec3 lp = t.localPosition_;
  t.rect_ = this;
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
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

Rect RectTransform::ScreenParentRect() {
  return {-Screen::width() / 2.f, -Screen::height() / 2.f, static_cast<float>(Screen::width()),
          static_cast<float>(Screen::height())};
}

Rect RectTransform::ParentRect() const {
  if (canvasRoot_) return {0, 0, 0, 0};
  if (Transform* p = transform().parent())
    if (RectTransform* pr = p->rect()) return pr->rect();
  return ScreenParentRect();
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectIn(Rect pr) const {
  float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::SetSize(Vec2 s) {
  Rect pr = ParentRect();
  sizeDelta = {s.x - pr.width * (anchorMax.x - anchorMin.x), s.y - pr.height * (anchorMax.y - anchorMin.y)};
}

Vec3 RectTransform::ComputeLocalPosition() const {
  if (canvasRoot_) return {canvasRootCenter_.x, canvasRootCenter_.y, z};
  return LocalPositionIn(ParentRect());
}

Vec3 RectTransform::LocalPositionIn(Rect pr) const {
  if (canvasRoot_) return {canvasRootCenter_.x, canvasRootCenter_.y, z};
  // The anchor box in the parent, then the pivot inside the box shifted by the anchored offset.
  float ax0 = pr.x + pr.width * anchorMin.x, ax1 = pr.x + pr.width * anchorMax.x;
  float ay0 = pr.y + pr.height * anchorMin.y, ay1 = pr.y + pr.height * anchorMax.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return {px, py, z};
}

void RectTransform::SetFromLocalPosition(Vec3 p) {
  z = p.z;
  if (canvasRoot_) return;
  Rect pr = ParentRect();
  float ax0 = pr.x + pr.width * anchorMin.x, ax1 = pr.x + pr.width * anchorMax.x;
  float ay0 = pr.y + pr.height * anchorMin.y, ay1 = pr.y + pr.height * anchorMax.y;
  anchoredPosition = {p.x - (ax0 + (ax1 - ax0) * pivot.x), p.y - (ay0 + (ay1 - ay0) * pivot.y)};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  Affine2 m = transform().worldMatrix();
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y})};
}

Rect RectTransform::ScreenRect() const { return BoundsOf(GetWorldCorners()); }

bool RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const {
  Affine2 m = transform().worldMatrix();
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
