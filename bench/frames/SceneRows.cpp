/*
 * Gathers scene rows registered from other source files into one shared list. Each GameRows
 * constructor appends a group and a row function while the program starts; AllGameRows later picks
 * one build kind, orders it by group and calls the functions.
 */
#include "bench/frames/SceneRows.hpp"

#include <algorithm>
#include <sstream>
#include <utility>

namespace framebench {

namespace {
struct Registration {
  std::string group;
  std::vector<SceneRun> (*rows)();
  Built built;
};
// Built on first call, so a global GameRows in another source file can register whatever the
// initialisation order.
std::vector<Registration>& Registered() {
  static std::vector<Registration> all;
  return all;
}
}  // namespace

std::string OpenGame(const std::string& tile, const std::string& stores, double settle) {
  std::ostringstream s;
  s << stores << "wait 5\ntap " << tile << "\nwait " << settle << "\n";
  return s.str();
}

GameRows::GameRows(const char* group, std::vector<SceneRun> (*rows)(), Built built) {
  Registered().push_back({group, rows, built});
}

std::vector<SceneRun> AllGameRows(Built built) {
  auto groups = Registered();
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.group < b.group; });
  std::vector<SceneRun> out;
  for (const Registration& g : groups)
    if (g.built == built)
      for (SceneRun& r : g.rows()) out.push_back(std::move(r));
  return out;
}

}  // namespace framebench
