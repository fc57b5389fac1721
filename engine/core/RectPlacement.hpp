#pragma once
// A rectangle placed by anchors in its parent's rectangle: the numbers and the arithmetic of the
// placement. A transform's world matrix needs them, so they sit on its floor (engine/core); the
// interface's RectTransform (engine/ui) is the component that carries them.
#include "engine/core/Math.hpp"

namespace engine {

class Transform;

class RectPlacement {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  float z = 0;

  // The rectangle in the placed object's local space.
  Rect rect() const;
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
  Rect ParentRect() const;
  const Transform* placed_ = nullptr;  // the transform it places, once linked to it
  bool canvasRoot_ = false;
  Vec2 canvasRootCenter_{};
};

}  // namespace engine
