// TripleTile's end-of-level and offer popups for the back-key test (tests/hub/backkey).
#include "games/tripletile/Popup.hpp"
#include "tests/hub/backkey/BackKeyPopupCases.hpp"

namespace hubtest {
namespace {

const AddBackKeyPopups kTripleTile{{{"Tesselot", "Win", ShowByItsGame<Quorvale::Tesselot::WinComponent>}}};

}  // namespace
}  // namespace hubtest
