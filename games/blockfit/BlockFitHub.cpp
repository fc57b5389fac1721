/*
 * Forwards the game's request to leave to the hub services.
 */
#include "games/blockfit/BlockFitHub.hpp"

#include "hub/services/HubServices.hpp"

namespace Quorvale::BlockFit {

void ReturnToHub() { HubServices::ReturnToHub(); }

}  // namespace Quorvale::BlockFit
