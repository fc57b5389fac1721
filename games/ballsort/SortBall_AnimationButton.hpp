#pragma once
// Press feedback of the game's buttons: its own click sound, then a short bump.
#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Quorvale::SortBall {

class SortBall_AnimationButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnDisable() override;
};

}  // namespace Quorvale::SortBall
