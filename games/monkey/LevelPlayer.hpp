#pragma once
// Plays the shown level's stored plan by injected pointer events only (press, moves, release at the
// plan's world points through the main camera), as a player's finger would: for tests and demos.
#include <optional>

#include "engine/core/Component.hpp"
#include "games/monkey/rules/MonkeyPlan.hpp"

namespace Quorvale::Monkey {

class LevelPlayer : public engine::Behaviour {
 public:
  // Reads the plan of level n (1-based) from its record; false when it has none.
  bool LoadPlan(int n);
  // Plays a given plan instead.
  void SetPlan(const Plan& plan);
  float shift = 0;
  bool done() const { return done_; }

  void Update() override;

 private:
  std::optional<Plan> plan_;
  std::optional<PlanDriver> driver_;
  float t_ = 0;
  bool done_ = false;
};

}  // namespace Quorvale::Monkey
