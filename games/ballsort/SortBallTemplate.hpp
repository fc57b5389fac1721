#pragma once
// The ball-sort game's object template "Game/SORTBALL", built in code, and its hub hooks.

namespace Quorvale::SortBall {

// Registers the template and the game's rows of the hub's skin dispatch.
void RegisterBallSort();

}  // namespace Quorvale::SortBall
