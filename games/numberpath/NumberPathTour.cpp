// Number Path's tour: the help when it shows, play with the numbers in its cells, the level list and
// the win.
#include "games/numberpath/CN_UIController.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

namespace {

const std::vector<std::string> kBars = {"InGame/TopBar", "InGame/BottomBar"};

Screen Play(std::string name) {
  Screen play = Look(std::move(name), kBars, {"Cell"});
  play.marks = {"Number"};
  return play;
}

// A late board whose numbers run to three digits, next to each other.
Route Wide(int level) {
  Route r("numberpath-level-" + std::to_string(level));
  r.Run("store-set \"NUMBER CONNECT\" 1\nstore-set \"MAX NUMBERCONNECT\" " + std::to_string(level) +
        "\ntap Games/NumberConnect\nwait 3")
      .Check(Play("numberpath/play-level-" + std::to_string(level)));
  return r;
}

Route Main() {
  Route r("numberpath");
  using UI = ChainsNumber::CN_UIController;
  r.Run("tap Games/NumberConnect\nwait 3");
  r.IfShown("TutorialPopup", [](Route& help) {
    help.Check(PopupLook("numberpath/first-help", "TutorialPopup")).Run("tap Container/Close\nwait 0.6");
  });
  r.Check(Play("numberpath/play"));
  r.Run("tap Levels\nwait 1").Check(Look("numberpath/levels"));
  r.Call(engine::CallOn<UI>([](UI& ui) { ui.OnCloseLevelUI(); })).Run("wait 0.6");
  Popup<UI>(r, "numberpath", "WinPopup", [](UI& ui) { ui.OnShowWinUI(); });
  return r;
}

}  // namespace

std::vector<Route> NumberPathRoutes() { return {Main(), Wide(380)}; }

}  // namespace Quorvale::Tour
