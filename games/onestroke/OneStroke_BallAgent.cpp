/*
 * Places a ball on the board and scales it for feedback. Init subscribes to the win event,
 * TouchEffect pulses the separate effect transform and HandleWinEvent bounces the ball itself.
 * OnDisable ends both animations and the subscription, so a later Init starts afresh.
 */
#include "games/onestroke/OneStroke_BallAgent.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"

namespace Quorvale::OneStroke {
using namespace engine;

void OneStroke_BallAgent::Init(const std::string& id, float x, float y, Event<>& win) {
  ID = id;
  xPos = x;
  yPos = y;
  transform().SetPosition({x, y, 0});
  transform().SetLocalScale(1.f);
  if (effectBall) effectBall->SetLocalScale(1.f);
  isScale = false;
  // A repeated Init without OnDisable between keeps the first subscription, so one win runs the
  // handler once.
  if (winListener_ == 0) {
    win_ = &win;
    winListener_ = win.AddListener([this] { HandleWinEvent(); });
  }
}

Vec2 OneStroke_BallAgent::GetPosition() const {
  const Vec3 p = transform().position();
  return {p.x, p.y};
}

void OneStroke_BallAgent::TouchEffect() {
  if (isScale || !effectBall) return;
  isScale = true;
  Tweens::Kill(effectBall);
  Transform* effect = effectBall;
  Tweens::Scale(*effect, 2.f, 0.3f).SetEase(Ease::Linear).OnComplete([effect] {
    Tweens::Scale(*effect, 1.f, 0.3f).SetEase(Ease::Linear);
  });
}

void OneStroke_BallAgent::HandleWinEvent() {
  Tweens::Kill(&transform());
  Transform* t = &transform();
  Tweens::Scale(*t, 1.3f, 0.4f).OnComplete([t] { Tweens::Scale(*t, 1.f, 0.4f); });
}

void OneStroke_BallAgent::OnDisable() {
  Tweens::Kill(&transform());
  if (effectBall) {
    Tweens::Kill(effectBall);
    effectBall->SetLocalScale(1.f);
  }
  transform().SetLocalScale(1.f);
  isScale = false;
  // The listener captures this, so it must leave the event before the ball is destroyed.
  if (winListener_ != 0 && win_) win_->RemoveListener(winListener_);
  winListener_ = 0;
  win_ = nullptr;
}

}  // namespace Quorvale::OneStroke
