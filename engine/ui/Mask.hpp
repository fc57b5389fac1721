#pragma once
// A mask shaped by the graphic on its object. Children are drawn only where the mask's image is
// opaque: its sprite's texels are point-sampled (alpha at least one half is inside) into rectangles of
// texels, and the children are drawn once clipped to each rectangle, so a mask costs one pass of its
// children per rectangle (a plain rounded panel is a handful; a picture with holes a few per row).
// Pointer events follow the same shape. Without a sprite, or turned or sliced, it is its rectangle,
// as a RectMask2D is; a Mask is one, plus the choice of hiding its own graphic.
#include <memory>
#include <vector>

#include "engine/ui/Graphic.hpp"

namespace engine {

class Mask : public RectMask2D {
 public:
  // Whether the mask's own graphic is drawn; hidden, it still shapes its children and takes pointer events.
  bool showMaskGraphic = true;
  // The graphic that shapes the mask, or none.
  Graphic* graphic() const;
  // Whether a screen point is inside the mask's shape.
  bool Contains(Vec2 screenPoint) const;
  // The shape as screen rectangles; false when the mask is its plain rectangle (no usable sprite).
  // An empty list that answers true hides everything.
  bool ShapeRects(std::vector<Rect>& out) const;

 private:
  struct Shape;
  // Rectangles of opaque texels in the sprite's region, in 0..1 of it (y up), rebuilt when it changes.
  const Shape* CurrentShape() const;
  mutable std::shared_ptr<Shape> shape_;
};

}  // namespace engine
