#pragma once
// The render pass: cameras draw the world's renderables, then canvases draw the interface on top.
#include <functional>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Graphic;
class SceneObject;

class RenderSystem {
 public:
  // Fits canvases to the screen; runs every frame, drawn or not, so that layout and input agree.
  static void PrepareCanvases();
  static void RenderFrame();
  // Every interface graphic in draw order (bottom first), with whether pointer events reach it.
  struct UIEntry {
    Graphic* graphic;
    bool raycastable;  // active, raycast target, and no canvas group above blocks it
    bool interactable;
  };
  static std::vector<UIEntry> CollectUI();
  // The world rectangles of the enabled cameras, for visibility events.
  static std::vector<Rect> CameraWorldRects();
  static Color clearColor;
};

}  // namespace engine
