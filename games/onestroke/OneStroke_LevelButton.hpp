#pragma once
// One button of the level chooser: its level, shown as locked, passed or current.
#include <cstdint>

#include "engine/core/Component.hpp"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

namespace Quorvale::OneStroke {

class OneStroke_LevelButton : public engine::Behaviour {
 public:
  engine::Text* levelPassed = nullptr;
  engine::Text* levelCurrent = nullptr;
  engine::Text* levelLocked = nullptr;
  engine::Image* buttonBackground = nullptr;
  engine::Button* button = nullptr;
  int32_t ID = 0;

  void Init(int32_t id, bool current, bool passed, bool locked);
  void LevelButtonOnClicked();
};

}  // namespace Quorvale::OneStroke
