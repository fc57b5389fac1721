#pragma once
// The rescue car at the rope's end: every `timeBtw` seconds it rocks in place ("MoveX") unless it
// is bouncing for an arrival ("Car").
#include <string>

#include "engine/core/Component.hpp"

namespace Quorvale::Monkey {

class Car : public engine::Behaviour {
 public:
  float timeBtw = 5.f;
  float timeControl = 0;
  bool isRun = false;
  // The state now played: "Idle", "MoveX" or "Car".
  const std::string& state() const { return state_; }
  // A monkey arrived: the car bounces.
  void Rescued();

  void Start() override;
  void Update() override;

 private:
  void Play(const char* state);
  std::string state_ = "Idle";
  float stateAt_ = 0;
  float baseX_ = 0, baseY_ = 0;
};

}  // namespace Quorvale::Monkey
