#pragma once
// The way back to the hub, in one place.
namespace Quorvale::BlockFit {
void ReturnToHub();
}
