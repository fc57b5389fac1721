#pragma once
// Overrides the sizes a layout group or a content size fitter reads from an object, or takes the
// object out of its parent's layout. Negative values leave the size to the object's own content.
#include "engine/core/Component.hpp"

namespace engine {

class LayoutElement : public Behaviour {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  // Among several size sources on one object the highest priority with a value wins (content is 0).
  int layoutPriority = 1;

  float min(int axis) const { return axis == 0 ? minWidth : minHeight; }
  float preferred(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
  float flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};

}  // namespace engine
