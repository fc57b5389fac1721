// Shooter's end-of-level and offer popups for the back-key test (tests/hub/backkey).
#include "games/shooter/GW_Game.hpp"
#include "tests/hub/backkey/BackKeyPopupCases.hpp"

namespace hubtest {
namespace {

const AddBackKeyPopups kShooter{{{"Bullet", "LoseGame", [] {
                                    auto* gm = engine::SceneManager::FindObjectOfType<Quorvale::Gunwick::GameManager>();
                                    if (gm) gm->OpenPopupLoseGame();
                                    return gm != nullptr;
                                  }}}};

}  // namespace
}  // namespace hubtest
