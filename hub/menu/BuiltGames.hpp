#pragma once
// The games this program was built with, as the build lists them from the game folders, and their
// registration at start.
#include <vector>

#include "hub/services/GameDeclaration.hpp"

namespace Quorvale {

// Defined by the list the build makes (hub_game_list); the app links the one of every game folder.
const std::vector<const GameDeclaration*>& BuiltGames();

// Registers every built game, gives ids the hub's table does not list a row and a tile, and logs an
// error naming each built game whose tile would open nothing, whose skins have no owner, or whose
// layer names another game named otherwise (LayerNames). Returns the number of such errors.
int RegisterBuiltGames();
int RegisterGames(const std::vector<const GameDeclaration*>& games);

}  // namespace Quorvale
