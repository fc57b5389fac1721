#pragma once
// The hub menu's object template "MENU": the coin bar, a tile for each game in the hub's table of
// games (GameTable) and the hub's buttons.
#include <string>

namespace Quorvale {

class HubMenu {
 public:
  static void RegisterTemplate();  // "MENU"
  // Everything the hub needs registered: its scenes and templates.
  static void RegisterAll();
};

}  // namespace Quorvale
