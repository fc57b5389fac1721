#pragma once
// The pause popup: the coins and the level, the continue, restart and home buttons popping in one
// after another and pulsing; continue clears the pause at once and shows the play screen 0.1 s later.
#include "engine/core/Component.hpp"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorvale::Monkey {

class PopUpPauseGame : public engine::Behaviour {
 public:
  engine::Text *gold_ = nullptr, *levelText = nullptr;
  engine::Transform *ContinueBtn = nullptr, *RestartBtn = nullptr, *HomeBtn = nullptr;
  engine::Image* image = nullptr;  // takes the play screen's background

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Resume();
  void Replay();
  void Home();

 private:
  void Hide();
};

}  // namespace Quorvale::Monkey
