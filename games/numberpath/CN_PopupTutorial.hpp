#pragma once
// The how-to-play popup of level 1: its panel slides up from below and back down.
#include "engine/core/Component.hpp"

namespace engine {
class RectTransform;
}

namespace Quorvale::ChainsNumber {

class CN_PopupTutorial : public engine::Behaviour {
 public:
  static constexpr float kHiddenY = -1500.f;
  engine::RectTransform* container = nullptr;
  void OnShow();
  void OnClose();
};

}  // namespace Quorvale::ChainsNumber
