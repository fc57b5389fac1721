#pragma once
// One button of the level select: its look (opened, current, locked) and its click, which counts
// once until the pointer leaves the button.
#include "engine/core/Component.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Trazel {

class LevelElement : public engine::Behaviour, public engine::IPointerClickHandler, public engine::IPointerExitHandler {
 public:
  int levelID = 1;
  int x = 0;  // clicks since the pointer last left
  engine::SpriteRef opened, locked, current;
  engine::Text* levelName = nullptr;
  engine::Image* image = nullptr;
  engine::Image* currentMark = nullptr;
  engine::Image* lockMark = nullptr;
  int levelUnlocked = 1;

  void SetUp(bool isCurrent);
  void ClickToGame() {}
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void Click();
};

}  // namespace Trazel
