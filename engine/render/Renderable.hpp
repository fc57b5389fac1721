#pragma once
// Everything the render pass draws in the world: sprites, lines, trails, particles.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Camera;

// Named sorting layers, drawn in the order they were declared ("Default" is always there).
class SortingLayers {
 public:
  static void Set(const std::vector<std::string>& namesInOrder);
  static int IdOf(const std::string& name);  // the order index; unknown names sort as "Default"
  static const std::vector<std::string>& names();
};

struct RenderContext {
  const Camera* camera = nullptr;
  // World to screen pixels.
  Vec2 ToScreen(Vec2 world) const;
};

class Renderable : public Component {
 public:
  int sortingLayer = 0;  // an id from SortingLayers
  int sortingOrder = 0;
  bool enabled = true;
  void SetSortingLayerName(const std::string& name) { sortingLayer = SortingLayers::IdOf(name); }
  virtual void Render(const RenderContext& ctx) = 0;
  // World-space bounds, for culling and visibility.
  virtual Rect bounds() const = 0;
  bool isVisible() const { return lastVisible_; }
  void SetLastVisible(bool v) { lastVisible_ = v; }

 private:
  bool lastVisible_ = false;
};

}  // namespace engine
