#pragma once
// The game's buttons click, and do nothing else: no scale, unlike the hub's press feedback.
#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Quorvale::Tesselot {

class TS_AnimationBtn : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace Quorvale::Tesselot
