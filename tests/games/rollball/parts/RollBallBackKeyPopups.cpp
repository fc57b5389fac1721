// RollBall's end-of-level and offer popups for the back-key test (tests/hub/backkey).
#include "games/rollball/RB_Win.hpp"
#include "tests/hub/backkey/BackKeyPopupCases.hpp"

namespace hubtest {
namespace {

const AddBackKeyPopups kRollBall{{{"RollBall", "WinPanel", ShowByItsGame<Quorvale::RollBall::RB_Win>}}};

}  // namespace
}  // namespace hubtest
