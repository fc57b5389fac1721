/*
 * Works out a rectangle's size and position from anchors given as fractions of its parent's
 * rectangle. The parent's rectangle comes first, found by climbing the placed transform's parents,
 * with the screen as fallback; the size or the local position then follows from it.
 * SetFromLocalPosition reverses the position step.
 */
#include "engine/core/RectPlacement.hpp"

#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

Rect RectPlacement::ScreenParentRect() {
  return {-Screen::width() / 2.f, -Screen::height() / 2.f, static_cast<float>(Screen::width()),
          static_cast<float>(Screen::height())};
}

Rect RectPlacement::ParentRect() const {
  // An empty parent makes a canvas root's size its sizeDelta alone.
  if (canvasRoot_) return {0, 0, 0, 0};
  if (placed_)
    if (const Transform* p = placed_->parent())
      if (const RectPlacement* pr = p->placement()) return pr->rect();
  return ScreenParentRect();
}

Rect RectPlacement::rect() const { return RectIn(ParentRect()); }

Rect RectPlacement::RectIn(Rect pr) const {
  // Parent width 400, anchors 0 to 1 and sizeDelta -20 give 380; with pivot 0.5, x runs from -190
  // to 190, as the pivot is the local origin.
  float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Vec3 RectPlacement::ComputeLocalPosition() const {
  if (canvasRoot_) return {canvasRootCenter_.x, canvasRootCenter_.y, z};
  return LocalPositionIn(ParentRect());
}

Vec3 RectPlacement::LocalPositionIn(Rect pr) const {
  if (canvasRoot_) return {canvasRootCenter_.x, canvasRootCenter_.y, z};
  // The anchor box in the parent, then the pivot inside the box shifted by the anchored offset.
  float ax0 = pr.x + pr.width * anchorMin.x, ax1 = pr.x + pr.width * anchorMax.x;
  float ay0 = pr.y + pr.height * anchorMin.y, ay1 = pr.y + pr.height * anchorMax.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return {px, py, z};
}

void RectPlacement::SetFromLocalPosition(Vec3 p) {
  z = p.z;
  // A canvas root's x and y come from canvasRootCenter_, so only z is taken.
  if (canvasRoot_) return;
  Rect pr = ParentRect();
  float ax0 = pr.x + pr.width * anchorMin.x, ax1 = pr.x + pr.width * anchorMax.x;
  float ay0 = pr.y + pr.height * anchorMin.y, ay1 = pr.y + pr.height * anchorMax.y;
  anchoredPosition = {p.x - (ax0 + (ax1 - ax0) * pivot.x), p.y - (ay0 + (ay1 - ay0) * pivot.y)};
}

}  // namespace engine
