// Triple Tile's tour: play, the win, the loss and its notices.
#include "games/tripletile/Popup.hpp"
#include "games/tripletile/UIController.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

// Enters the game with one tap, checks the play screen, then opens each popup straight from the
// controller, so no level has to be won or lost.
std::vector<Route> TripleTileRoutes() {
  Route r("tripletile");
  using UI = Tesselot::UIController;
  r.Run("tap Games/Tesselot\nwait 3.5").Check(Look("tripletile/play", {"TopBar", "Aids"}, {"Tile"}));
  Popup<UI>(r, "tripletile", "Win", [](UI& ui) {
    if (ui.winUI) ui.winUI->OnShow();
  });
  Popup<UI>(r, "tripletile", "Lose", [](UI& ui) {
    if (ui.loseUI) ui.loseUI->OnShow();
  });
  Popup<UI>(r, "tripletile", "NoAds", [](UI& ui) {
    if (ui.noads) ui.noads->OnShow();
  });
  Popup<UI>(r, "tripletile", "CannotUndo", [](UI& ui) {
    if (ui.cannotbackthismovment) ui.cannotbackthismovment->OnShow();
  });
  // Goes through ShowLevelError, not OnShow, because the message's text is written there.
  Popup<UI>(r, "tripletile", "LevelError", [](UI& ui) { ui.ShowLevelError(); });
  return {r};
}

}  // namespace Quorvale::Tour
