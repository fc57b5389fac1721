// Light's end-of-level and offer popups for the back-key test (tests/hub/backkey).
#include "games/light/GetMoreTime.hpp"
#include "tests/hub/backkey/BackKeyPopupCases.hpp"

namespace hubtest {
namespace {

const AddBackKeyPopups kLight{
    {{"Light", "MoreTime", [] {
        auto* more = engine::SceneManager::FindObjectOfType<Quorvale::Brenlow::Puzzle::UI::GetMoreTime>(true);
        if (more) more->OnShow();
        return more != nullptr;
      }}}};

}  // namespace
}  // namespace hubtest
