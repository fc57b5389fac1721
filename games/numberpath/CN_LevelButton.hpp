/*
 * Keeps an entry's level number, lock state and widgets between page turns; widgets left null are
 * looked up on the object when the entry is filled.
 */
#pragma once
// One button of the level list.
#include <cstdint>

#include "engine/core/Component.hpp"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

namespace Quorvale::ChainsNumber {

class CN_LevelButton : public engine::Behaviour {
 public:
  engine::Text* levelText = nullptr;
  engine::Image* background = nullptr;
  int32_t ID = 0;
  engine::Button* btn = nullptr;
  bool isLocked = false;

  void SetLevelButton(int32_t id, bool current, bool passed);
  void OnLevelButtonClicked();
};

}  // namespace Quorvale::ChainsNumber
