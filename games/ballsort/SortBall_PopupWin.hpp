#pragma once
// The win popup: stars, the 100-coin reward, and the next-level, replay and home buttons.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Quorvale::SortBall {

class SortBall_PopupWin : public engine::Behaviour {
 public:
  engine::Image* headerImage = nullptr;
  engine::Image* particleEffectImage = nullptr;
  engine::Image* rewaredImage = nullptr;
  engine::SceneObject* nextBtn = nullptr;
  std::vector<engine::SceneObject*> star;

  void OnShow();
  void OnClose();
  void NextClickButton();
  void WaitForAction(float delay, std::function<void()> action);

 private:
  int paidRun_ = -1;  // the level run already paid, so one win pays once
};

}  // namespace Quorvale::SortBall
