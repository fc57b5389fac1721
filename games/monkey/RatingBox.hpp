#pragma once
// The menu's rate box: rating opens the store page and stops the menu's offer for good.
#include "engine/core/Component.hpp"

namespace engine {
class SceneObject;
}

namespace Quorvale::Monkey {

class RatingBoxPopup : public engine::Behaviour {
 public:
  engine::SceneObject* content = nullptr;
  void OnEnable() override;
  void OnDisable() override;
  void Rate();
  void Later();
};

}  // namespace Quorvale::Monkey
