#pragma once
// The popup that explains the game: opened on level 1 and by the tutorial button.
#include "engine/core/Component.hpp"

namespace engine {
class RectTransform;
}

namespace Quorvale::Unblock {

class UB_PopupTutorial : public engine::Behaviour {
 public:
  static constexpr float kHiddenY = -1500.f;
  static constexpr float kSlideSeconds = 0.2f;

  engine::RectTransform* content = nullptr;

  void OnShow();
  void OnClose();
};

}  // namespace Quorvale::Unblock
