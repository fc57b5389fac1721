#pragma once
// What a game declares of itself to the hub, once, in its own folder:
//
//   QUORVALE_GAME(ballsort) {
//     static const Quorvale::GameDeclaration d{"Sortball", &Quorvale::SortBall::RegisterBallSort,
//                                              {Quorvale::TypeItem::BALL_SB, Quorvale::TypeItem::BG_SB}};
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

struct GameDeclaration {
  GameDeclaration(std::string id, void (*registerGame)(), std::vector<TypeItem> skinKinds = {}, std::string label = {},
                  std::string templ = {})
      : id(std::move(id)),
        registerGame(registerGame),
        skinKinds(std::move(skinKinds)),
        label(std::move(label)),
        templ(std::move(templ)) {}

  std::string id;                    // the hub button id ("Sortball")
  void (*registerGame)() = nullptr;  // registers the game's templates, scenes and skin rows
  std::vector<TypeItem> skinKinds;   // the shop and spin-wheel kinds whose skins it owns
  // Only for an id the hub's table does not list: the tile's caption and the template to create.
  std::string label;
  std::string templ;
};

}  // namespace Quorvale

#define QUORVALE_GAME(folder) const ::Quorvale::GameDeclaration& QuorvaleGame_##folder()
