// DotPath's end-of-level and offer popups for the back-key test (tests/hub/backkey).
#include "games/dotpath/UIController.hpp"
#include "tests/hub/backkey/BackKeyPopupCases.hpp"

namespace hubtest {
namespace {

const AddBackKeyPopups kDotPath{{{"TRZ", "WinPanel", [] {
                                    auto* ui = engine::SceneManager::FindObjectOfType<Trazel::UIController>();
                                    if (ui) ui->OnWinGame();
                                    return ui != nullptr;
                                  }}}};

}  // namespace
}  // namespace hubtest
