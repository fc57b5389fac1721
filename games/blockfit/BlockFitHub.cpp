#include "games/blockfit/BlockFitHub.hpp"

#include "engine/core/Log.hpp"

namespace Quorvale::BlockFit {

void ReturnToHub() { engine::Log::Info("[BlockFit] back to the hub"); }

}  // namespace Quorvale::BlockFit
