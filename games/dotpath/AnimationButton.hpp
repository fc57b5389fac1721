#pragma once
// The press effect of the game's buttons: the click sound and a swell to 1.1 and back.
#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Trazel {

class AnimationButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void Click();
  void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace Trazel
