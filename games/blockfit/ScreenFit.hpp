#pragma once
// Keeps the game's canvas inside the screen: the layout is made for a portrait 1080 × 1920, so on a
// screen wider than 9:16 the canvas matches the height instead of the width.
#include "engine/core/Component.hpp"

namespace Quorvale::BlockFit {

class ScreenFit : public engine::Behaviour {
 public:
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }
  std::string TypeName() const override { return "ScreenFit"; }

 private:
  void Apply();
};

}  // namespace Quorvale::BlockFit
