// Pin Pull's tour: play, the win, the loss and the offer; then the second level's lesson.
#include "games/pinpull/PB_Screens.hpp"
#include "games/pinpull/PB_UIController.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

namespace {

Route Play() {
  Route r("pinpull");
  using UI = PinPull::PB_UIController;
  r.Run("tap Games/Pin\nwait 3").Check(Look("pinpull/play"));
  Popup<UI>(r, "pinpull", "Win", [](UI& ui) { ui.OpenWinGame(); });
  Popup<UI>(r, "pinpull", "Lose", [](UI& ui) { ui.OpenLoseGame(); });
  Popup<UI>(r, "pinpull", "Rewarded", [](UI& ui) {
    if (ui.rewarded) ui.rewarded->OnShow(nullptr);
  });
  return r;
}

Route Lesson() {
  Route r("pinpull-level-2");
  // Its first run puts the level back to 1 unless it has been marked as run.
  r.Run("store-set \"PIN Player1\" 1\nstore-set \"Pin/Level\" 2\nstore-set \"Pin/Name\" 2\ntap Games/Pin\nwait 3")
      .Check(PopupLook("pinpull/tutorial", "Tutorial 2"));
  return r;
}

}  // namespace

std::vector<Route> PinPullRoutes() { return {Play(), Lesson()}; }

}  // namespace Quorvale::Tour
