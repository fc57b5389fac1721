// Roll Ball's tour: the help when it shows, play, pause and the win; then the largest board.
#include "games/rollball/RB_UIController.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

namespace {

const std::vector<std::string> kBars = {"GameScreen/TopBar", "GameScreen/BottomBar"};

Route Play() {
  Route r("rollball");
  r.Run("tap Games/RollBall\nwait 5");
  r.IfShown("TutorialPopup", [](Route& help) {
    help.Check(PopupLook("rollball/first-help", "TutorialPopup")).Run("tap Close\nwait 0.6");
  });
  r.Check(Look("rollball/play", kBars, {"RB_Tile_"}));
  r.Run("tap Pause\nwait 1.2").Check(PopupLook("rollball/pause", "PauseScreen")).Call(Hide("PauseScreen"));
  r.Call(engine::CallOn<RollBall::RB_UIController>([](RollBall::RB_UIController& ui) { ui.OpenWin(); }))
      .Run("wait 1.5")
      .Check(PopupLook("rollball/win", "WinPanel"))
      .Call(Hide("WinPanel"));
  return r;
}

Route Large(int level) {
  Route r("rollball-level-" + std::to_string(level));
  // The game's first run puts the level back to 1 unless it has been marked as run.
  r.Run("store-set \"ROLLBALL\" 1\nstore-set \"ROLL BALL\" " + std::to_string(level) + "\ntap Games/RollBall\nwait 4")
      .Check(Look("rollball/play-level-" + std::to_string(level), kBars, {"RB_Tile_"}));
  return r;
}

}  // namespace

// The largest board comes late in the list.
std::vector<Route> RollBallRoutes() { return {Play(), Large(258)}; }

}  // namespace Quorvale::Tour
