#pragma once
// The press effect of the game's buttons: the game's click and a quick swell to 1.1 and back. A
// button hidden meanwhile keeps the scale it had reached.
#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Quorvale::Monkey {

class AnimationButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnDisable() override;
};

}  // namespace Quorvale::Monkey
