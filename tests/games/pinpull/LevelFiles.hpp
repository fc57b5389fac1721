#pragma once
// The shipped level files, read by the rules' record, and their stored winning orders.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "games/pinpull/PB_LevelPlayer.hpp"
#include "games/pinpull/rules/PinLevel.hpp"

namespace pinpulltest {

inline std::filesystem::path LevelFile(int n) {
  return std::filesystem::path(HUB_TEST_RESOURCES) / "Pin" / "Level" / ("Level " + std::to_string(n) + ".json");
}

inline std::vector<int> ShippedLevels() {
  std::vector<int> out;
  for (int n = 1; n <= Quorvale::PinPull::Rules::kLastLevel; ++n)
    if (std::filesystem::exists(LevelFile(n))) out.push_back(n);
  return out;
}

// The level file as the rules read it; none when it is missing or unreadable.
inline std::optional<Quorvale::PinPull::Rules::Level> Record(int n) {
  std::ifstream in(LevelFile(n));
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Quorvale::PinPull::Rules::ParseLevel(text, nullptr);
}

// The stored solution as a plan; none when the file has none.
inline std::optional<Quorvale::PinPull::PlayPlan> StoredPlan(int n) {
  auto level = Record(n);
  if (!level || !level->solution) return std::nullopt;
  return Quorvale::PinPull::PlanOf(*level->solution);
}

}  // namespace pinpulltest
