#pragma once
// What a game declares of itself to the hub, once, in its own folder:
//
//   QUORVALE_GAME(ballsort) {
//     static const Quorvale::GameDeclaration d{"Sortball", &Quorvale::SortBall::RegisterBallSort,
//                                              {Quorvale::TypeItem::BALL_SB, Quorvale::TypeItem::BG_SB},
//                                              {{"Sortball level", 1, 301}}};
//     return d;
//   }
//
// The build collects one such function per folder under games/ into the list of built games (see
// hub/menu/BuiltGames.hpp), so adding a game needs no edit outside its folder.
#include <string>
#include <utility>
#include <vector>

#include "hub/services/GM_Utils.hpp"

namespace Quorvale {

// A whole number the game keeps in the store for the player's progress (the level reached, a best
// score), and the values it may hold: from the first level to where a game played through points.
struct GameLevelKey {
  std::string key;
  int min = 0, max = 0;
};

struct GameDeclaration {
  GameDeclaration(std::string id, void (*registerGame)(), std::vector<TypeItem> skinKinds = {},
                  std::vector<GameLevelKey> levelKeys = {}, std::string label = {}, std::string templ = {})
      : id(std::move(id)),
        registerGame(registerGame),
        skinKinds(std::move(skinKinds)),
        levelKeys(std::move(levelKeys)),
        label(std::move(label)),
        templ(std::move(templ)) {}

  std::string id;                       // the hub button id ("Sortball")
  void (*registerGame)() = nullptr;     // registers the game's templates, scenes and skin rows
  std::vector<TypeItem> skinKinds;      // the shop and spin-wheel kinds whose skins it owns
  std::vector<GameLevelKey> levelKeys;  // its progress keys, which the exerciser holds to their ranges
  // Only for an id the hub's table does not list: the tile's caption and the template to create.
  std::string label;
  std::string templ;
};

}  // namespace Quorvale

#define QUORVALE_GAME(folder) const ::Quorvale::GameDeclaration& QuorvaleGame_##folder()
