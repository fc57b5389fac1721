#pragma once
// "No longer seen by any camera": after rendering, the frame loop passes the world rectangles the
// cameras showed. Each active object with a behaviour is seen when its bounds overlap one of them;
// OnBecameVisible / OnBecameInvisible go to its behaviours when that changes. Only objects with a
// behaviour whose type answers them are followed (the calls to any other would do nothing); one that
// gains such a behaviour later is seen for the first time then. The bounds are the
// union of its enabled colliders' bounds, else its position, unless a bounds provider (the renderer's
// sprite bounds) answers first. An object seen for the first time hears OnBecameVisible only if seen.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class SceneObject;

class VisibilityTracker {
 public:
  static void Process(const std::vector<Rect>& cameraWorldRects);
  using BoundsProvider = std::function<std::optional<Rect>(const SceneObject&)>;
  static void SetBoundsProvider(BoundsProvider provider);
  static std::optional<Rect> BoundsOf(const SceneObject& object);
  static void Reset();
};

}  // namespace engine
