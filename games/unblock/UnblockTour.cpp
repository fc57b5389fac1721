// Unblock Car's tour: the help when it shows, play and the win.
#include "games/unblock/UnBlock_UIController.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

std::vector<Route> UnblockRoutes() {
  Route r("unblock");
  using UI = Unblock::UnBlock_UIController;
  r.Run("tap Games/Unblock\nwait 3");
  r.IfShown("TutorialPopup", [](Route& help) {
    help.Check(PopupLook("unblock/first-help", "TutorialPopup")).Run("tap Content/Close\nwait 0.6");
  });
  r.Check(Look("unblock/play"));
  Popup<UI>(r, "unblock", "WinPopup", [](UI& ui) { ui.OpenWinUI(); });
  return {r};
}

}  // namespace Quorvale::Tour
