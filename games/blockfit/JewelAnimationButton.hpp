#pragma once
// The click sound of the game's buttons (no scale effect).
#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Quorvale::BlockFit {

class JewelAnimationButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
  std::string TypeName() const override { return "JewelAnimationButton"; }
};

}  // namespace Quorvale::BlockFit
