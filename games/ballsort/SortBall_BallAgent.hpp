#pragma once
// One ball on the board: its colour and the skin it shows.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/Button.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Quorvale::SortBall {

class SortBall_BallAgent : public engine::Behaviour {
 public:
  int ID = 0;  // colour index from 0
  std::string skin;
  engine::SpriteRenderer* sr = nullptr;
  // The game's ball-skin change, which the ball follows from its first activation on; given by the
  // template that builds the ball, before the ball wakes.
  engine::Event<const std::string&>* skinChanged = nullptr;

  SortBall_BallAgent() = default;
  explicit SortBall_BallAgent(engine::Event<const std::string&>& skinChange) : skinChanged(&skinChange) {}

  void Init(int id, const std::string& skinName);
  void HandleSetSkinEvent(const std::string& skinName);
  // Ends any running flight or drop at its end point, so a new animation starts from where the
  // board says the ball is.
  void Settle();

  void OnEnable() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;  // on skinChanged from the first activation on
};

}  // namespace Quorvale::SortBall
