#pragma once
// The rate popup: asks once for a store rating. Games place their own instance in their templates.
#include "engine/core/Component.hpp"
#include "engine/core/SceneObject.hpp"

namespace Quorvale {

class GM_Rate : public engine::Behaviour {
 public:
  engine::Transform* rect = nullptr;  // the panel scaled in and out
  void Open();
  void Hide();
  void RateMe();
  // A complete popup (dim layer, panel, stars, rate and close buttons) under an interface parent, hidden.
  static GM_Rate& Build(engine::SceneObject& parent);
};

}  // namespace Quorvale
