#pragma once
// The win's confetti: each time it is shown the picture drops from above the panel and fades out.
#include "engine/core/Component.hpp"

namespace Trazel {

class ConfettiBurst : public engine::Behaviour {
 public:
  float fromY = 500, toY = -300, seconds = 1.6f;
  void OnEnable() override;
};

}  // namespace Trazel
