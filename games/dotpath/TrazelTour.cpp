// Dot Path's tour: play, the level list, and each of its dialogs.
#include "games/dotpath/UIController.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

std::vector<Route> DotPathRoutes() {
  Route r("dotpath");
  const std::vector<std::string> bars = {"PlayUI/TopBar", "PlayUI/BottomBar"};
  using Trazel::UIController;
  r.Run("tap Games/TRZ\nwait 6").Check(Look("dotpath/play", bars, {"Point"}));
  // The level list's Home goes back to the hub (the game's own menu is never shown): in again for the
  // dialogs.
  r.Run("tap LevelSelect\nwait 1.5").Check(Look("dotpath/levels"));
  r.Run("tap LevelsHome\nwait 2\ntap Games/TRZ\nwait 4");
  const std::pair<const char*, void (UIController::*)()> dialogs[] = {
      {"OptionsDialog", &UIController::ClickToShowOption},
      {"WinPanel", &UIController::OnWinGame},
      {"GameOver", &UIController::OnLoseGame},
      {"LevelFailed", &UIController::ShowLevelFailed},
      {"ComingSoon", &UIController::OpenCommingSoon},
      {"RateDialog", &UIController::OpenDialogRateMe},
      {"NoVideo", &UIController::OpenDialogNotAvailableADS},
  };
  for (auto [name, open] : dialogs)
    r.Call(engine::CallOn<UIController>([open](UIController& ui) { (ui.*open)(); }))
        .Run("wait 1")
        .Check(PopupLook(std::string("dotpath/") + name, name))
        .Call(Hide(name));
  return {r};
}

}  // namespace Quorvale::Tour
