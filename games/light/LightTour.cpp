// Light Flow's tour: play (the first level teaches), its popups and the level list.
#include "games/light/UIController.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

// Enters the game from the hub and checks the play screen, then opens, checks and hides each popup
// in turn, and ends on the level list.
std::vector<Route> LightRoutes() {
  Route r("light");
  namespace UI = Brenlow::Puzzle::UI;
  r.Run("tap Games/Light\nwait 3").Check(Look("light/play"));
  // Popups are opened by calling the controller directly, so no level has to be won or lost first.
  const std::pair<const char*, void (UI::UIController::*)()> popups[] = {
      {"MoreTime", &UI::UIController::ShowGetMoreTime},
      {"Lose", &UI::UIController::OnShowLose},
      {"Pause", &UI::UIController::OnShowPause},
      {"Win", &UI::UIController::ShowWin},
  };
  for (auto [name, open] : popups)
    r.Call(engine::CallOn<UI::UIController>([open](UI::UIController& ui) { (ui.*open)(); }))
        .Run("wait 1.2")
        .Check(PopupLook(std::string("light/") + name, name))
        .Call(Hide(name));
  r.Call(engine::CallOn<UI::UIController>([](UI::UIController& ui) { ui.OnShowLevelSelect(); }))
      .Run("wait 1")
      .Check(Look("light/levels"));
  return {r};
}

}  // namespace Quorvale::Tour
