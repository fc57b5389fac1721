#pragma once
// The press effect of the game's buttons: the game's click sound and a swell to 1.1 and back.
#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Quorvale::ChainsNumber {

class CN_AnimationButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnDisable() override;
};

}  // namespace Quorvale::ChainsNumber
