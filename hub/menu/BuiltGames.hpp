#pragma once
// The games this program was built with, as the build lists them from the game folders, and their
// registration at start.
#include <vector>

#include "hub/services/GameDeclaration.hpp"

namespace Quorvale {

// Defined by the list the build makes (hub_game_list); the app links the one of every game folder.
const std::vector<const GameDeclaration*>& BuiltGames();

// Gives every built game its row in the hub's table (and so its tile) from its declaration, registers
// it, and logs an error naming each built game whose tile would open nothing or draw no picture, whose
// skins have no owner, whose physics has no gravity, whose hub place or recent index another game
// holds too, or whose layer names another game named otherwise (LayerNames). Returns the number of
// such errors.
int RegisterBuiltGames();
int RegisterGames(const std::vector<const GameDeclaration*>& games);

}  // namespace Quorvale
