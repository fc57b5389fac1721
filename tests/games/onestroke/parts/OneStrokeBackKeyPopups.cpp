// OneStroke's end-of-level and offer popups for the back-key test (tests/hub/backkey).
#include "games/onestroke/OneStroke_PopupWin.hpp"
#include "tests/hub/backkey/BackKeyPopupCases.hpp"

namespace hubtest {
namespace {

// A win popup whose only way out is Next (the home button lies under its dim) goes on by it.
const AddBackKeyPopups kOneStroke{{{"Onestroke", "WinPopup", ShowByItsGame<Quorvale::OneStroke::OneStroke_PopupWin>}}};

}  // namespace
}  // namespace hubtest
