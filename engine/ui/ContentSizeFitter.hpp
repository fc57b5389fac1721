#pragma once
// Sizes its own rectangle from its content (layout group, text, image or layout element) on each
// axis it is told to. Switched off, the rectangle keeps the size it was last given.
#include "engine/core/Component.hpp"

namespace engine {

class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  FitMode fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
  // Applies the fit along one axis (0 horizontal, 1 vertical); UILayout calls it.
  void SetLayout(int axis);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAdded() override;
};

}  // namespace engine
