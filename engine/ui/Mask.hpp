#pragma once
// A mask shaped by the graphic on its object. The renderer has no stencil, so the shape is
// approximated by the graphic's rectangle: children are clipped to it when drawn, and pointer events
// outside it do not reach them (a RectMask2D does the same; a Mask is one, plus the choice of hiding
// its own graphic). Transparent parts of the mask's sprite therefore do not hide anything.
#include "engine/ui/Graphic.hpp"

namespace engine {

class Mask : public RectMask2D {
 public:
  // Whether the mask's own graphic is drawn; hidden, it still shapes its children and takes pointer events.
  bool showMaskGraphic = true;
  // The graphic that shapes the mask, or none.
  Graphic* graphic() const;
  // Whether a screen point is inside the mask's shape (its rectangle).
  bool Contains(Vec2 screenPoint) const;
};

}  // namespace engine
