#pragma once
// A countdown in whole seconds shown in a text: "MM:SS" (red below 30) or "SS". From 9 seconds on
// each second plays the next clock clip; at 0 the end action runs.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class Text;
}

namespace Quorvale::Brenlow::Puzzle::UI {

class TimeCounting : public engine::Behaviour {
 public:
  int32_t TimeCount = 0;
  bool isContinueCounting = false;
  engine::Text* timeText = nullptr;
  std::string format = "MM:SS";
  std::function<void()> actionAfterEndCount;
  float time = 1.f;  // seconds left in the current second

  // Starts counting from `t` seconds and shows it at once; the running second is not reset.
  void SetTime(int32_t t);
  void SetFormat(const std::string& f) { format = f; }
  void SetCallBack(std::function<void()> ac) { actionAfterEndCount = std::move(ac); }
  void SetPause(bool pause) { isContinueCounting = !pause; }
  void ShowTime();

  void Update() override;
  // One frame's worth of counting; Update passes the frame's duration, and nothing while an
  // advertisement covers the screen.
  void Advance(float dt);
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
