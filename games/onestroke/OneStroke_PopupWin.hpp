#pragma once
// The win popup: reports the win, pays 35 coins and leads to the next level.
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Transform;
class SceneObject;
}  // namespace engine

namespace Quorvale::OneStroke {

class OneStroke_PopupWin : public engine::Behaviour {
 public:
  static constexpr int kReward = 35;

  engine::SceneObject* headerImage = nullptr;
  engine::SceneObject* particleEffectImage = nullptr;
  engine::SceneObject* rewaredImage = nullptr;
  engine::Transform* nextBtn = nullptr;
  std::vector<engine::Transform*> star;

  void OnShow();
  void OnClose();
  void NextClickButton();

 private:
  bool leaving_ = false;  // Next was pressed: a second press before the next level changes nothing
};

}  // namespace Quorvale::OneStroke
