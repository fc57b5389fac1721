#pragma once
// Everything the hub needs to know of the pin-pull game.
namespace Quorvale::PinPull {

// The component types for the level templates, the game's template "Game/PINPULL" and its row of
// the skin shop.
void RegisterPinPull();
// Only the component types (tools and tests that build levels without the game's screens).
void RegisterPinPullComponents();
// The game's template "Game/PINPULL".
void RegisterPinPullTemplate();

}  // namespace Quorvale::PinPull

inline void RegisterPinPull() { Quorvale::PinPull::RegisterPinPull(); }
