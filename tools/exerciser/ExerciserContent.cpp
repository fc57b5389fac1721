/*
 * Takes the registered games, their tiles and their level keys from the one built-game list, so a
 * game added there reaches all three.
 */
#include "tools/exerciser/ExerciserContent.hpp"

#include <cstdio>

#include "hub/menu/BuiltGames.hpp"
#include "hub/menu/GM_Loading.hpp"
#include "hub/menu/HubContent.hpp"

namespace Quorvale::Exercise {

void RegisterContent(const std::string& ads) {
  HubContentOptions options;
  options.headless = true;
  options.games = &BuiltGames();
  std::string error;
  // A value that cannot be parsed is reported on stderr, and registration goes on with the
  // advertisement behaviour HubContentOptions starts with.
  if (auto behaviour = AdBehaviour::Parse(ads, &error))
    options.ads = *behaviour;
  else
    std::fprintf(stderr, "exerciser: bad advertisement behaviour %s: %s\n", ads.c_str(), error.c_str());
  RegisterHubContent(options);
}

std::string FirstScene() { return GM_Loading::SCENE; }

std::vector<std::string> GameTiles() {
  std::vector<std::string> tiles;
  for (const GameDeclaration* game : BuiltGames()) tiles.push_back(game->id);
  return tiles;
}

std::vector<GameLevelKey> LevelKeys() {
  std::vector<GameLevelKey> keys;
  for (const GameDeclaration* game : BuiltGames())
    keys.insert(keys.end(), game->levelKeys.begin(), game->levelKeys.end());
  return keys;
}

}  // namespace Quorvale::Exercise
