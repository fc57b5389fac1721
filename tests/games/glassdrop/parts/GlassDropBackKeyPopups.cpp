// GlassDrop's end-of-level and offer popups for the back-key test (tests/hub/backkey).
#include "games/glassdrop/GameManager.hpp"
#include "tests/hub/backkey/BackKeyPopupCases.hpp"

namespace hubtest {
namespace {

const AddBackKeyPopups kGlassDrop{{{"SD", "GetMoreBall", [] {
                                      auto* gm =
                                          engine::SceneManager::FindObjectOfType<Quorvale::Shardrop::GameManager>();
                                      if (gm) gm->OpenDialogLoseGame();
                                      return gm != nullptr;
                                    }}}};

}  // namespace
}  // namespace hubtest
