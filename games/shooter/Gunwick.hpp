#pragma once
// The ricochet shooter: registration with the hub.
namespace Quorvale::Gunwick {

void RegisterGunwick();
void RegisterGunwickComponents();
void RegisterGunwickTemplate();
// Every static of the game back to its first value (tests, and a fresh hub).
void ResetGunwickStatics();

}  // namespace Quorvale::Gunwick
