#pragma once
// One whole session in one hub process: the hub, the shop, the spin wheel, then every built game
// entered through its tile, played on its first level for a few seconds and left back to the hub.
#include <string>
#include <vector>

namespace bench {

struct SessionVisit {
  std::string name;
  std::string script;  // from the hub menu, through the scene, back to the hub menu
};

// The visits in the order the session makes them.
const std::vector<SessionVisit>& SessionVisits();
// The whole session as one hub script, checking after each visit that the hub menu is back.
std::string SessionScript(double secondsInEach);

}  // namespace bench
