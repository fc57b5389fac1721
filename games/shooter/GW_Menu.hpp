#pragma once
// The opening screen of the game with its level label.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Quorvale::Gunwick {

// The opening screen: a bar fills over 2 s, then the curtain runs and the level is set up. The game's
// template does not place it (the flow sets up the first level by itself); it is here for one that does.
class UIMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> slider;
  void Start() override;
  void OnDestroy() override;
  void ClickPlayGame();
};

class LevelTextMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> outline, text;
  void Start() override;
};

}  // namespace Quorvale::Gunwick
