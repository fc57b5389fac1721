#pragma once
// The game's own rate popup: five stars, "Rate" (stores "Rate" and opens the store page) and "Later".
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

namespace Quorvale::Brenlow::Puzzle::UI {

class Rate : public engine::Behaviour {
 public:
  engine::RectTransform* content = nullptr;
  std::vector<engine::Transform*> star;
  engine::Transform* rate = nullptr;
  engine::Transform* later = nullptr;
  bool shown = false;

  void OnShow();
  void OnClose();
  void RateClicked();
  void Later() { OnClose(); }
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
