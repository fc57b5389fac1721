// Ricochet's tour: play, the hostage banner, the win and the loss.
#include "games/shooter/GW_Game.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

// Builds a single route that opens the shooter, then brings up the hostage banner, the win popup
// and the lose popup in turn, checking how each looks. An overlay is hidden again after its check,
// so it cannot cover the next one.
std::vector<Route> RicochetRoutes() {
  Route r("shooter");
  r.Run("tap Games/Bullet\nwait 3").Check(Look("shooter/play"));
  r.Call(Reveal("HostageBanner")).Run("frames 2").Check(Look("shooter/hostage")).Call(Hide("HostageBanner"));
  using Gunwick::GameManager;
  r.Call(engine::CallOn<GameManager>([](GameManager& g) { g.OpenPopupWinGame(3); }))
      .Run("wait 1.5")
      .Check(PopupLook("shooter/win", "WinGame"))
      .Call(Hide("WinGame"));
  r.Call(engine::CallOn<GameManager>([](GameManager& g) { g.OpenPopupLoseGame(); }))
      .Run("wait 1.5")
      .Check(PopupLook("shooter/lose", "LoseGame"))
      .Call(Hide("LoseGame"));
  return {r};
}

}  // namespace Quorvale::Tour
