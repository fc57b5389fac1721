#pragma once
// The root of an interface tree: scales a reference resolution onto the screen.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class RectTransform;

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  // 0 matches the screen width, 1 the height; values between blend them logarithmically.
  float matchWidthOrHeight = 0.f;
  // Canvases draw over the world in this order (higher on top); nested canvases may override.
  int sortingOrder = 0;
  bool overrideSorting = false;

  float scaleFactor() const;
  bool isRoot() const;
  // Fits the root rectangle to the current screen; the frame loop calls it before layout.
  void Refresh();
  RectTransform& rectTransform() const;
  // The canvas whose draw order applies to this one (itself, or the nearest root).
  int EffectiveSortingOrder() const;

  ~Canvas() override;
  // Every canvas on an object, wherever the object is (templates, inactive trees, any scene), in the
  // order they were added: what the frame's canvas passes filter instead of walking every object.
  static const std::vector<Canvas*>& all();

 protected:
  void OnAdded() override;
};

}  // namespace engine
