#pragma once
// The game's two message popups: notices, and the level-1 tutorial.
#include <string>

#include "engine/core/Bound.hpp"
#include "engine/core/Component.hpp"

namespace Quorvale::SortBall {

class SortBall_Popup;

class SortBall_PopupController : public engine::Behaviour {
 public:
  SortBall_Popup* popup = nullptr;
  SortBall_Popup* tutorialLevel1 = nullptr;
  void ShowNotify(const std::string& text, engine::Bound<void()> action);
  void ShowTutorialLevel1();
};

}  // namespace Quorvale::SortBall
