#pragma once
// What the hub program registers, for the exerciser and the kill test to run the same content in
// their own processes.
#include <string>
#include <vector>

#include "hub/services/GameDeclaration.hpp"

namespace Quorvale::Exercise {

// Registers the hub and every built game, headless, with advertisements behaving as `ads` (an
// --ads value).
void RegisterContent(const std::string& ads);
// The scene the hub starts in.
std::string FirstScene();
// The hub tile of every built game, in the order of the built-game list.
std::vector<std::string> GameTiles();
// The level keys every built game declares, with their ranges.
std::vector<GameLevelKey> LevelKeys();

}  // namespace Quorvale::Exercise
