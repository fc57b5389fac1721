#pragma once
// The hub menu's object template "MENU": the coin bar, the fourteen game tiles and the hub's buttons.
#include <string>

namespace Quorvale {

struct HubGame {
  const char* id;
  const char* title;
};

class HubMenu {
 public:
  static const HubGame* Games();  // fourteen, in the order the tiles show them
  static constexpr int kGameCount = 14;
  static void RegisterTemplate();  // "MENU"
  // Everything the hub needs registered: its scenes and templates.
  static void RegisterAll();
};

}  // namespace Quorvale
