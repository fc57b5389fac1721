#pragma once
// The press effect of the game's buttons: the game's click (by its switches) and a quick swell to
// 1.1 and back. A button hidden mid-swell keeps the scale it had reached.
#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Quorvale::Monkey {

class AnimationButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  bool swell = true;  // off on buttons that run a swell of their own
  void OnPointerClick(engine::PointerEventData& e) override;
  void Play();

 protected:
  void OnDisable() override;
};

}  // namespace Quorvale::Monkey
