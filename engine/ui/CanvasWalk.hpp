#pragma once
// The interface walked as it is drawn: the root canvases (and those that sort on their own) in their
// order, and below each its graphics in drawing order with the fade, pointer and clip state above them.
// The frame draws it (engine/frame/RenderSystem), pointer events and the back key read it.
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

struct CanvasItem {
  Canvas* canvas;
  int order;
  int index;
};

// The canvases that draw in slots of their own, in drawing order (bottom first); `includeInactive`: the
// closed ones too.
std::vector<CanvasItem> SortedCanvases(bool includeInactive = false);

// One canvas walked from its object down: each graphic handed to `onGraphic` with the fade and the
// pointer state above it, under the clips of the masks above it when `clip` is set.
struct CanvasWalker {
  std::function<void(Graphic&, float alpha, bool raycastable, bool interactable)> onGraphic;
  bool clip = false;
  bool cullImages = false;  // inside a shaped mask's passes
  // Closed panels as they will open: inactive objects are walked as if shown, and faded groups at
  // full strength (a popup fades in as often as it grows).
  bool closed = false;
  // Interface objects given a size for the warm-up's last pass that have none now (RenderSystem's
  // PrepareFrame): made ready as a closed panel's pictures are, with their own pixels, which their
  // slices are scaled from as they grow.
  const std::unordered_set<const SceneObject*>* sizedForWarmUp = nullptr;

  void Walk(SceneObject& o, float alpha, bool raycastable, bool interactable, bool isRoot);
  int insideClosed = 0;       // closed panels walked into
  bool inScrollView = false;  // inside a scroll view: images its mask hides are passed over
  bool pinning = false;       // inside what is kept ready for the run (KeptReady)
  // One object's graphics at a time (its children are walked after), in a list kept for the whole walk.
  std::vector<Graphic*> graphics;

 private:
  std::unordered_map<const Graphic*, Rect>* places_ = nullptr;  // screen rectangles found in a shaped pass
  Rect ScreenRectOf(Graphic& g);
};

// Every interface graphic in draw order (bottom first), with whether pointer events reach it.
struct UIEntry {
  Graphic* graphic;
  bool raycastable;  // active, raycast target, and no canvas group above blocks it
  bool interactable;
};
std::vector<UIEntry> CollectUI();

}  // namespace engine
