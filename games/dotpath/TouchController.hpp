#pragma once
// Follows the finger over the grid each frame while input is on: a held finger over a dot grows the
// stroke; lifting it over a fully covered board wins.
#include "engine/core/Component.hpp"

namespace Trazel {

class TouchController : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace Trazel
