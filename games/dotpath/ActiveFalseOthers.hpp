#pragma once
// Hides its object a set time after each time it is shown.
#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

namespace Trazel {

class ActiveFalseOthers : public engine::Behaviour {
 public:
  float duration = 2.f;  // seconds
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Sequence HideLater();
};

}  // namespace Trazel
