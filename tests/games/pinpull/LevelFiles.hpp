#pragma once
// The shipped level files and their stored winning orders.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonText.hpp"
#include "games/pinpull/PB_LevelPlayer.hpp"

namespace pinpulltest {

inline std::filesystem::path LevelFile(int n) {
  return std::filesystem::path(HUB_TEST_RESOURCES) / "Pin" / "Level" / ("Level " + std::to_string(n) + ".json");
}

inline std::vector<int> ShippedLevels() {
  std::vector<int> out;
  for (int n = 1; n <= 150; ++n)
    if (std::filesystem::exists(LevelFile(n))) out.push_back(n);
  return out;
}

// The stored solution as a plan; none when the file has none.
inline std::optional<Quorvale::PinPull::PlayPlan> StoredPlan(int n) {
  auto j = engine::ParseJsonOrDiscarded<nlohmann::json>(std::ifstream(LevelFile(n)));
  if (j.is_discarded() || !j.contains("_solution")) return std::nullopt;
  Quorvale::PinPull::PlayPlan p;
  p.order = j["_solution"]["order"].get<std::vector<std::string>>();
  p.firstDelay = j["_solution"].value("firstDelay", 1.f);
  p.gap = j["_solution"].value("gap", 1.5f);
  return p;
}

}  // namespace pinpulltest
