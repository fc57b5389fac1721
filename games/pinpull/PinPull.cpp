/*
 * Registers the game's component types, then its template, and gives the hub the PB_Utils
 * functions that answer for PIN_PB skins.
 */
#include "games/pinpull/PinPull.hpp"

#include "games/pinpull/PB_Utils.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::PinPull {

void RegisterPinPull() {
  RegisterPinPullComponents();
  RegisterPinPullTemplate();
  GM_Utils::RegisterSkinOwner(TypeItem::PIN_PB, SkinOwner{PB_Utils::IsUnlockPin, PB_Utils::GetPinCurrent,
                                                          PB_Utils::SetSkinPin, PB_Utils::LoadData});
}

}  // namespace Quorvale::PinPull
