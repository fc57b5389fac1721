#pragma once
// The press feedback of the game's buttons: the button sound and a quick swell to 1.1 and back.
#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Quorvale::RollBall {

class RB_Animation : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnDisable() override;
};

}  // namespace Quorvale::RollBall
