#pragma once
// The proof of a level: its plan wins (at least one star) under seeds 1 to 3, each with the plan
// shifted by -0.3, 0 and +0.3 seconds, and under every session seed, started up to a fifth of a
// second late, it earns the stars its record states.
#include <string>

#include "games/monkey/rules/MonkeyPlan.hpp"

namespace Quorvale::Monkey {

inline constexpr int kBackgrounds = 4;

// Empty when the plan wins every run; else the first failing run.
std::string ProvePlan(const Level& level, const Layout& layout, const Plan& plan);

// Reads the level list, every record, template and plan under `resources` and proves each. Empty
// when all hold; else one line per failing level. `count` gets the number of levels listed.
std::string VerifyResources(const std::string& resources, int* count = nullptr);

std::string RecordPath(const std::string& resources, int n);
std::string TemplatePath(const std::string& resources, int n);
std::string ReadText(const std::string& path, bool* ok = nullptr);
// The layout of level n's template under `resources`, read as the game reads it.
ReadResult<Layout> ReadShippedLayout(const std::string& resources, int n);

}  // namespace Quorvale::Monkey
