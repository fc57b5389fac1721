#pragma once
// The rate dialog's two buttons.
#include "engine/core/Component.hpp"

namespace Trazel {

class RateBox : public engine::Behaviour {
 public:
  // Stores "GM RATE" (the hub's own rated flag stays as it is), opens the store page, closes.
  void RateMeClick();
  void CloseRateBox();
};

}  // namespace Trazel
