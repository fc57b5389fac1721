#pragma once
// One ball on the board: its colour and the skin it shows.
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Quorvale::SortBall {

class SortBall_BallAgent : public engine::Behaviour {
 public:
  int ID = 0;  // colour index from 0
  std::string skin;
  engine::SpriteRenderer* sr = nullptr;

  void Init(int id, const std::string& skinName);
  void HandleSetSkinEvent(const std::string& skinName);
  // Ends any running flight or drop at its end point, so a new animation starts from where the
  // board says the ball is.
  void Settle();

  void OnEnable() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;  // on BallChangeSkin from the first activation on
};

}  // namespace Quorvale::SortBall
