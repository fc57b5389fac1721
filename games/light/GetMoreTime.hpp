#pragma once
// The offer after a time-up: 60 more seconds for a rewarded advertisement, six seconds to decide
// (shown as "06" for the first two).
#include "engine/core/Component.hpp"
#include "games/light/PanelWays.hpp"

namespace engine {
class RectTransform;
}

namespace Quorvale::Brenlow::Puzzle::UI {

class TimeCounting;

class GetMoreTime : public engine::Behaviour {
 public:
  static constexpr int kDecideSeconds = 6;
  static constexpr float kHoldSeconds = 2.f;
  static constexpr int kExtraSeconds = 60;

  engine::RectTransform* content = nullptr;
  TimeCounting* timeCounting = nullptr;
  PanelWays ways;
  bool shown = false;

  void OnShow();
  void OnClose();
  void Skip();
  void ContinueGet60s();

 private:
  bool answered_ = false;  // a button was pressed: the held countdown does not start by itself
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
