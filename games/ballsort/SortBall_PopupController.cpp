/*
 * Forwards a notice with its follow-up action, or the tutorial with no action, to the matching
 * popup; an unset popup drops the request.
 */
#include "games/ballsort/SortBall_PopupController.hpp"

#include "hub/services/SortBall_Popup.hpp"

namespace Quorvale::SortBall {

void SortBall_PopupController::ShowNotify(const std::string& text, engine::Bound<void()> action) {
  if (popup) popup->OnShow(text, std::move(action));
}

void SortBall_PopupController::ShowTutorialLevel1() {
  if (tutorialLevel1) tutorialLevel1->OnShow("", nullptr);
}

}  // namespace Quorvale::SortBall
