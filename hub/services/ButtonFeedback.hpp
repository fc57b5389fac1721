#pragma once
// The press feedback every hub button carries: a click sound and a quick swell to 1.1 and back.
#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Quorvale {

class ButtonFeedback : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  float scaleTo = 1.1f;
  float halfDuration = 0.05f;
  bool scale = true;  // some games only click
  void OnPointerClick(engine::PointerEventData& e) override;
  void Play();
};

}  // namespace Quorvale
