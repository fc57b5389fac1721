// Monkey Rope's tour. The game opens on its play scene; its menu, chapters and panels are a scene of
// their own, reached by the pause's Home. Past the last level it says more are coming.
#include "games/monkey/GameManager.hpp"
#include "games/monkey/Get3Stars.hpp"
#include "games/monkey/LevelSelect.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

namespace {

using engine::SceneManager;

Route Play() {
  Route r("monkey");
  using Monkey::GameManager;
  const std::vector<std::string> bars = {"InGameCanvas/Bar"};
  r.Run("tap Games/Monkey\nwait 4").Check(Look("monkey/play", bars));
  r.Run("tap Pause\nwait 1").Check(PopupLook("monkey/pause", "PopUpPauseGame"));
  r.Run("tap PauseHome\nwait 4").Check(Look("monkey/menu"));
  r.Run("tap ClickSound\nwait 1").Check(PopupLook("monkey/settings", "settingsBox"));
  r.Run("tap Privacy\nwait 1").Check(PopupLook("monkey/privacy", "PrivacyBox")).Call(Hide("settingsBox"));
  for (auto [button, popup] : {std::pair{"RateMe", "ratingBox"}, std::pair{"ShareNative", "ShareGO"},
                               std::pair{"simulationBtn", "simulationPopup"}})
    r.Run(std::string("tap ") + button + "\nwait 1")
        .Check(PopupLook(std::string("monkey/") + popup, popup))
        .Call(Hide(popup));
  r.Run("tap OpenSelectLevel\nwait 1").Check(Look("monkey/levels"));
  r.Run("tap NextButton\nwait 1").Check(Look("monkey/levels-next"));
  // As a locked level's button opens it.
  r.Call([] {
     auto* locked = SceneManager::FindObjectOfType<Monkey::LevelLockedPopup>(true);
     if (locked) locked->OpenPopupLevelLocked();
     return locked != nullptr;
   })
      .Run("wait 1")
      .Check(PopupLook("monkey/LevelLocked", "LevelLocked"))
      .Call(Hide("LevelLocked"));
  // Back to play by the first chapter's first level, for the end of a level: the offer of more monkeys,
  // the loss behind its No, thanks, the offer of a third star and the win.
  r.Run("tap BackButton\nwait 1\ntap \"Slot 1\"\nwait 4");
  // The offer comes only while the player has not refused one this level.
  r.Call(engine::CallOn<GameManager>([](GameManager& g) { g.OpenPopupLoseGame(); })).Run("wait 1");
  r.IfShown("RevivePopup",
            [](Route& offer) { offer.Check(PopupLook("monkey/revive", "RevivePopup")).Run("tap NoThanks\nwait 1"); });
  r.Check(PopupLook("monkey/lose", "PopUpLoseGame")).Call(Hide("PopUpLoseGame"));
  r.Call([] {
     Monkey::Get3Stars::OpenBox3Star(1, 2, 20);
     return SceneManager::FindObjectOfType<Monkey::Get3Stars>() != nullptr;
   })
      .Run("wait 1.2")
      .Check(PopupLook("monkey/Get3Stars", "Get3Stars"))
      .Call(Hide("Get3Stars"));
  Popup<GameManager>(r, "monkey", "WinPopUp", [](GameManager& g) { g.OpenPopupWinGame(1, 3, 20); });
  return r;
}

Route PastLast() {
  Route r("monkey-past-last");
  r.Run("store-set \"MONKEY LEVEL CURRENT\" 350\ntap Games/Monkey\nwait 4")
      .Check(PopupLook("monkey/coming-soon", "CommingSoon"));
  return r;
}

}  // namespace

std::vector<Route> MonkeyRoutes() { return {Play(), PastLast()}; }

}  // namespace Quorvale::Tour
