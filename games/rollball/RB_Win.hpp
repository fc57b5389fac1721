#pragma once
// The win panel: reports the win, pays 100 coins, offers 100 more for a rewarded advertisement,
// and moves on to the next level.
#include <functional>

#include "engine/core/Component.hpp"

namespace Quorvale::RollBall {

class RB_Win : public engine::Behaviour {
 public:
  static constexpr int kReward = 100;
  engine::Transform* particle = nullptr;
  engine::Transform* win = nullptr;
  engine::Transform* btnAD = nullptr;
  engine::Transform* btnNext = nullptr;

  void OnShow();
  void OnX2CoinClick();
  void OnClickNextGame();
  void OnClose(std::function<void()> ac);

 private:
  bool leaving_ = false;  // a next or a reward is already under way
};

}  // namespace Quorvale::RollBall
