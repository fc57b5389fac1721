#pragma once
// Interface layout: a rectangle placed by anchors in its parent's rectangle.
// Interface objects live in screen space (pixels, origin at the lower left) under a Canvas.
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/RectPlacement.hpp"

namespace engine {

class Canvas;

// The placement's numbers and arithmetic (anchors, pivot, offsets; RectIn, LocalPositionIn) are
// RectPlacement's, on the transform's floor.
class RectTransform : public Component, public RectPlacement {
 public:
  RectTransform() = default;
  ~RectTransform() override;

  // Anchors and offsets in one call, like designers set them.
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  Vec2 size() const {
    Rect r = rect();
    return {r.width, r.height};
  }
  void SetSize(Vec2 size);  // keeps the anchors
  // Corners in world (screen) space: lower left, upper left, upper right, lower right.
  std::array<Vec2, 4> GetWorldCorners() const;
  // The screen rectangle it covers (axis-aligned bounds of its corners).
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;
  // Screen point to a point in this rectangle's local space; false when the transform is degenerate.
  bool ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const;

  Canvas* canvas() const;

 protected:
  void OnAdded() override;

 private:
  friend class Canvas;
  bool linked_ = false;
};

// A new child of `parent` with a rectangle of `size` whose pivot sits at `position` from the point
// `anchor` of the parent's rectangle: the usual way a built interface places a panel or a label.
SceneObject& CreateRect(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);

// Set on a child's RectTransform to make it cover its parent wholly.
inline void StretchFull(RectTransform& rt) { rt.Stretch(0, 0, 0, 0); }

}  // namespace engine
