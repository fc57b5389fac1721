/*
 * Connects the shooter to the engine and the hub: its layer name, component types, templates,
 * static reset and gun skins. The reset returns the game's static state to its start, so one run
 * leaves nothing for the next.
 */
#include "games/shooter/Gunwick.hpp"

#include "engine/core/StaticResets.hpp"
#include "engine/physics/LayerNames.hpp"
#include "games/shooter/GW_Bullets.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Gun.hpp"
#include "games/shooter/GW_Popups.hpp"
#include "games/shooter/GW_Ragdoll.hpp"
#include "games/shooter/GW_Utils.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::Gunwick {

namespace {
// Physics layer of the bodies whose deaths count toward a win.
constexpr int kEnemyLayer = 9;
}  // namespace

void ResetGunwickStatics() {
  Utils::ResetStatics();
  GameManager::ResetStatics();
  EventGame::Reset();
  DATABASE::Forget();
  GameStats::ResetInstance();
  GameStats::isNextLevelNeedAnimation = false;
  GameController::ResetInstance();
  Pooling::ResetInstance();
  WinPopup::drawCoins = nullptr;
}

void RegisterGunwick() {
  // The two constants share a name but not a type: the local one is the layer's number, Ragdoll's
  // is its text, "Enemy".
  engine::LayerNames::Register("shooter", {{kEnemyLayer, Ragdoll::kEnemyLayer}});
  RegisterGunwickComponents();
  RegisterGunwickTemplate();
  engine::StaticResets::Add("shooter", [] { ResetGunwickStatics(); });
  // The hub reaches the guns through these four static functions, so no object of the game has to
  // exist.
  GM_Utils::RegisterSkinOwner(TypeItem::GUN_AIMLOFT, SkinOwner{Utils::IsUnlockGun, Utils::GetGunCurrentText,
                                                               Utils::SetGunSkin, Utils::LoadData});
}

}  // namespace Quorvale::Gunwick
