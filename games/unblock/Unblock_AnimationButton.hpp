#pragma once
// The game's buttons click and do nothing else: no swell.
#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Quorvale::Unblock {

class Unblock_AnimationButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace Quorvale::Unblock
