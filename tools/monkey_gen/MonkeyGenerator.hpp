#pragma once
// Makes level n: a record, a template layout built from the elements the level brings, and a plan
// found by a seeded search and proven by the verifier.
#include <cstdint>
#include <optional>
#include <string>

#include "games/monkey/rules/MonkeyPlan.hpp"

namespace Quorvale::Monkey {

struct GeneratedLevel {
  Level level;
  Layout layout;
  Plan plan;
  uint32_t seed = 0;
  int attempts = 0;
};

std::optional<GeneratedLevel> GenerateLevel(int n, uint32_t seed);
// Writes the record (with its plan and seed) and the template file under `resources`.
bool WriteGenerated(const std::string& resources, const GeneratedLevel& g);

}  // namespace Quorvale::Monkey
