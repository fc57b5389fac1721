#pragma once
// Interface layout: a rectangle placed by anchors in its parent's rectangle.
// Interface objects live in screen space (pixels, origin at the lower left) under a Canvas.
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  RectTransform() = default;
  ~RectTransform() override;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  float z = 0;

  // Anchors and offsets in one call, like designers set them.
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // The rectangle in this object's local space.
  Rect rect() const;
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
  bool isCanvasRoot() const { return canvasRoot_; }

  // Used by Transform for the two-way link between local position and anchored position.
  Vec3 ComputeLocalPosition() const;
  void SetFromLocalPosition(Vec3 p);
  // The rectangle and the local position this one has inside a parent rectangle `parent`, for a caller
  // that has worked the parent's out already (a world matrix, which needs every rectangle above it).
  Rect RectIn(Rect parent) const;
  Vec3 LocalPositionIn(Rect parent) const;
  // The rectangle a rectangle is placed in when its parent has none, or it has no parent: the screen
  // in pixels, centred on the parent's origin.
  static Rect ScreenParentRect();

 protected:
  void OnAdded() override;

 private:
  friend class Canvas;
  Rect ParentRect() const;
  bool linked_ = false;
  bool canvasRoot_ = false;
  Vec2 canvasRootCenter_{};
};

// A new child of `parent` with a rectangle of `size` whose pivot sits at `position` from the point
// `anchor` of the parent's rectangle: the usual way a built interface places a panel or a label.
SceneObject& CreateRect(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);

// Set on a child's RectTransform to make it cover its parent wholly.
inline void StretchFull(RectTransform& rt) { rt.Stretch(0, 0, 0, 0); }

}  // namespace engine
