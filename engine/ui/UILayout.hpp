#pragma once
// The layout pass: runs the enabled layout groups and content size fitters of the live scenes, once per
// frame before rendering (the frame loop calls Apply at FramePoint::BeforeRender). Horizontal sizes
// are settled before vertical ones, because a wrapped text's height depends on its width. Along each
// axis, sizes are gathered from the leaves up, then rectangles are set from the roots down. With no
// enabled group or fitter the pass costs nothing, so switched-off layouts keep their last result.
#include "engine/core/Math.hpp"

namespace engine {

class Behaviour;
class RectTransform;
class SceneObject;

class UILayout {
 public:
  static void Apply();
  // Lays out one tree at once (a list just filled, before it is measured in the same frame).
  static void ApplyTo(SceneObject& root);
  // Lays out a closed panel (its root inactive, as it is until it opens) as it will be once open.
  static void ApplyClosed(SceneObject& root);

  // The sizes an object offers to a layout along an axis (0 horizontal, 1 vertical), from its layout
  // elements, layout groups and graphics; the highest priority that gives a value wins.
  static float MinSize(const RectTransform& rt, int axis);
  static float PreferredSize(const RectTransform& rt, int axis);
  static float FlexibleSize(const RectTransform& rt, int axis);
  // Sets the size along one axis, keeping the anchors.
  static void SetSizeAlongAxis(RectTransform& rt, int axis, float size);

  // Layout groups and fitters register while enabled in a live scene.
  static void Register(Behaviour& controller);
  static void Unregister(Behaviour& controller);
  // Forgets registrations and cached text measurements; for tests.
  static void Reset();
};

}  // namespace engine
