#pragma once
// One ball of the board: its vertex id, its place, the pulse when the stroke touches it and the bounce
// when the level is won.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Button.hpp"

namespace engine {
class Transform;
}

namespace Quorvale::OneStroke {

class OneStroke_BallAgent : public engine::Behaviour {
 public:
  std::string ID;
  float xPos = 0, yPos = 0;
  // True while a touch pulse runs or the pointer is still on the ball: a pulse starts once per entry.
  bool isScale = false;
  engine::Transform* effectBall = nullptr;

  // Stores the vertex and its place, moves the ball there and listens for the win on `win`.
  void Init(const std::string& id, float x, float y, engine::Event<>& win);
  engine::Vec2 GetPosition() const;
  void TouchEffect();
  // The pointer left the ball: the next entry may pulse it again.
  void PointerLeft() { isScale = false; }
  void HandleWinEvent();

  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  engine::Event<>* win_ = nullptr;  // the event listened to, while winListener_ is set
  int winListener_ = 0;
};

}  // namespace Quorvale::OneStroke
