#pragma once
// Confetti over the win popup: pieces fall, sway and spin while the object is active, and start
// again from the top each time it is activated.
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class RectTransform;
}

namespace Quorvale::ChainsNumber {

class CN_Confetti : public engine::Behaviour {
 public:
  std::vector<engine::RectTransform*> pieces;
  float height = 1920.f;  // the fall, in canvas units
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Quorvale::ChainsNumber
