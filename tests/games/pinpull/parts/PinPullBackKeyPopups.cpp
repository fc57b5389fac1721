// PinPull's end-of-level and offer popups for the back-key test (tests/hub/backkey).
#include "games/pinpull/PB_Screens.hpp"
#include "tests/hub/backkey/BackKeyPopupCases.hpp"

namespace hubtest {
namespace {

const AddBackKeyPopups kPinPull{{{"Pin", "Win", ShowByItsGame<Quorvale::PinPull::PB_Win>}}};

}  // namespace
}  // namespace hubtest
