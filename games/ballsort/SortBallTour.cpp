// Ball Sort's tour: the first run's help when it shows, play, the level list, settings, both stores and
// the notices; then a fifth level's win, which offers a skin.
#include "games/ballsort/SortBall_UIController.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

namespace {

using UI = SortBall::SortBall_UIController;

Route Play() {
  Route r("ballsort");
  const std::vector<std::string> bars = {"Interface/TopBar", "Interface/BottomBar"};
  r.Run("tap Games/Sortball\nwait 3");
  r.IfShown("SortBall_Popup", [](Route& help) {
    help.Check(PopupLook("ballsort/first-help", "SortBall_Popup")).Run("tap OK\nwait 0.6");
  });
  r.Check(Look("ballsort/play", bars, {"Ball"}));
  r.Run("tap Levels\nwait 1").Check(Look("ballsort/levels"));
  r.Call(engine::CallOn<UI>([](UI& ui) { ui.BackGameOnClick(); })).Run("wait 0.5");
  r.Run("tap SettingsButton\nwait 1").Check(PopupLook("ballsort/settings", "Settings")).Call(Hide("Settings"));
  r.Run("tap BallStore\nwait 1").Check(Look("ballsort/ball-store"));
  r.Call(engine::CallOn<UI>([](UI& ui) { ui.CloseStoreUI(); })).Run("wait 0.6");
  r.Run("tap BackgroundStore\nwait 1").Check(Look("ballsort/background-store"));
  r.Call(engine::CallOn<UI>([](UI& ui) { ui.CloseStoreBackgroundUI(); })).Run("wait 0.6");
  // The notices share the first run's popup: the one on screen is the one looked at.
  Popup<UI>(r, "ballsort", "SortBall_Popup", [](UI& ui) { ui.ShowCannotAddMoreTube(); });
  Popup<UI>(r, "ballsort", "WinPopup", [](UI& ui) { ui.ShowUIWin(); });
  // Every fifth level's win offers a skin over it.
  r.IfShown("RewardedSkin", [](Route& offer) {
    offer.Check(PopupLook("ballsort/RewardedSkin", "RewardedSkin")).Call(Hide("RewardedSkin"));
  });
  Popup<UI>(r, "ballsort", "RatePopup", [](UI& ui) {
    if (ui.ratebox) ui.ratebox->Open();
  });
  return r;
}

// Every fifth level's win offers a new skin before its dialog.
Route Offer() {
  Route r("ballsort-level-5");
  r.Run("store-set \"Sortball\" 1\nstore-set \"Sortball level\" 5\ntap Games/Sortball\nwait 3");
  Popup<UI>(r, "ballsort", "RewardedSkin", [](UI& ui) { ui.ShowUIWin(); });
  return r;
}

}  // namespace

std::vector<Route> BallSortRoutes() { return {Play(), Offer()}; }

}  // namespace Quorvale::Tour
