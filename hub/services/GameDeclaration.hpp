#pragma once
// What a game declares of itself to the hub, once, in its own folder:
//
//   QUORVALE_GAME(ballsort) {
//     static const Quorvale::GameDeclaration d{
//         .id = "Sortball",
//         .title = "Ball Sort",
//         .order = 0,
//         .recentIndex = 1,
//         .templ = "Game/SORTBALL",
//         .registerGame = &Quorvale::SortBall::RegisterBallSort,
//         .skinKinds = {Quorvale::TypeItem::BALL_SB, Quorvale::TypeItem::BG_SB},
//         .levelKeys = {{"Sortball level", 1, 301}},
//         .tour = {.routes = &Quorvale::Tour::BallSortRoutes, .returning = {{"Sortball", "1"}}},
//     };
//     return d;
//   }
//
// The build collects one such function per folder under games/ into the list of built games (see
// hub/menu/BuiltGames.hpp), so adding a game needs no edit outside its folder: the hub's table of
// games (GameTable) and its tiles are made from these declarations.
#include <string>
#include <vector>

#include "hub/services/GM_Utils.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale {

// A whole number the game keeps in the store for the player's progress (the level reached, a best
// score), and the values it may hold: from the first level to where a game played through points.
struct GameLevelKey {
  std::string key;
  int min = 0, max = 0;
};

// The physics the launcher sets before the game starts; a game without physics leaves them as they are.
struct GamePhysics {
  bool on = false;
  float gravityY = 0;   // world units a second squared; a physics game must declare it
  float threshold = 0;  // the velocity threshold of its contacts
};

// Every member has an initializer of its own: a declaration names only what it sets, and GCC asks for
// one (-Wmissing-field-initializers) for each member a designated initializer leaves out otherwise.
struct GameDeclaration {
  std::string id{};     // the hub button id ("Sortball")
  std::string title{};  // the tile's caption ("" shows the id)
  int order = -1;       // the tile's place on the hub, from 0; -1 puts it after the placed ones
  // The game's number in the players' stored recent-games list; -1 for none. Stored data holds it:
  // a number once given never changes nor goes to another game.
  int recentIndex = -1;
  std::string templ{};  // the object template the launcher creates
  std::string scene{};  // instead of a template, the scene the launcher loads (the game's own loading)
  std::string tile{};   // the tile's picture; "" is "hub/tile_<id>"
  GamePhysics physics{};
  // It plays music of its own: the hub's music waits while it is shown (see HubSounds).
  bool ownMusic = false;
  void (*registerGame)() = nullptr;       // registers the game's templates, scenes and skin rows
  std::vector<TypeItem> skinKinds{};      // the shop and spin-wheel kinds whose skins it owns
  std::vector<GameLevelKey> levelKeys{};  // its progress keys, which the exerciser holds to their ranges
  Tour::GameTour tour{};                  // its routes through its screens, for the layout check

  std::string TilePicture() const { return tile.empty() ? "hub/tile_" + id : tile; }
};

}  // namespace Quorvale

#define QUORVALE_GAME(folder) const ::Quorvale::GameDeclaration& QuorvaleGame_##folder()
