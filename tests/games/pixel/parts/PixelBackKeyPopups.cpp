// Pixel's end-of-level and offer popups for the back-key test (tests/hub/backkey).
#include "games/pixel/Popup.hpp"
#include "tests/hub/backkey/BackKeyPopupCases.hpp"

namespace hubtest {
namespace {

const AddBackKeyPopups kPixel{{{"Paint", "rate_box", [] {
                                  auto* popups = Quorvale::PixelArt::PopupController::Instance();
                                  if (popups) popups->Show("rate_box");
                                  return popups != nullptr;
                                }}}};

}  // namespace
}  // namespace hubtest
