#include "bench/frames/SceneRows.hpp"

#include <algorithm>
#include <sstream>
#include <utility>

namespace framebench {

namespace {
std::vector<std::pair<std::string, std::vector<SceneRun> (*)()>>& Registered() {
  static std::vector<std::pair<std::string, std::vector<SceneRun> (*)()>> all;
  return all;
}
}  // namespace

std::string OpenGame(const std::string& tile, const std::string& stores, double settle) {
  std::ostringstream s;
  s << stores << "wait 5\ntap " << tile << "\nwait " << settle << "\n";
  return s.str();
}

GameRows::GameRows(const char* group, std::vector<SceneRun> (*rows)()) { Registered().emplace_back(group, rows); }

std::vector<SceneRun> AllGameRows() {
  auto groups = Registered();
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<SceneRun> out;
  for (const auto& [group, rows] : groups)
    for (SceneRun& r : rows()) out.push_back(std::move(r));
  return out;
}

}  // namespace framebench
