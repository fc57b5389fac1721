// One Stroke's tour: the first level's help when it shows, play with its lines' arrows, the win and the
// level list.
#include "games/onestroke/OneStroke_UIController.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

namespace {

Screen Play(std::string name) {
  Screen play = Look(std::move(name), {"InGame/TopBar"}, {"Ball"});
  play.marks = {"Arrow", "RepeatBox"};
  return play;
}

// A late board whose one-way lines lie close together.
Route Crowded(int level) {
  Route r("onestroke-level-" + std::to_string(level));
  r.Run("store-set \"OneStroke\" 1\nstore-set \"OneStroke Unlocked\" " + std::to_string(level) +
        "\ntap Games/Onestroke\nwait 4")
      .Check(Play("onestroke/play-level-" + std::to_string(level)));
  return r;
}

Route Main() {
  Route r("onestroke");
  using OneStroke::OneStroke_UIController;
  r.Run("tap Games/Onestroke\nwait 4");
  r.IfShown("PopupLevel1", [](Route& help) {
    help.Check(PopupLook("onestroke/first-help", "PopupLevel1")).Run("tap Close\nwait 0.6");
  });
  r.Check(Play("onestroke/play"));
  r.Call(engine::CallOn<OneStroke_UIController>([](OneStroke_UIController& ui) { ui.ShowWinPopup(); }))
      .Run("wait 1.5")
      .Check(PopupLook("onestroke/win", "WinPopup"))
      .Call(Hide("WinPopup"));
  r.Run("tap Levels\nwait 1").Check(PopupLook("onestroke/levels", "LevelSelect"));
  return r;
}

}  // namespace

std::vector<Route> OneStrokeRoutes() { return {Main(), Crowded(740)}; }

}  // namespace Quorvale::Tour
