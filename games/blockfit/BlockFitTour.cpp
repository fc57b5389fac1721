// Block Fit's tour: play and the end of a game.
#include "games/blockfit/EndGameComponent.hpp"
#include "games/blockfit/UIController.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

std::vector<Route> BlockFitRoutes() {
  Route r("blockfit");
  r.Run("tap Games/Jewel\nwait 3").Check(Look("blockfit/play"));
  // Its buttons grow in after a pause.
  Popup<BlockFit::UIController>(
      r, "blockfit", "EndGame",
      [](BlockFit::UIController& ui) {
        if (ui.endGameComponent) ui.endGameComponent->OnShow();
      },
      2.f);
  return {r};
}

}  // namespace Quorvale::Tour
