#pragma once
// The hub's table of games by button id, made from the games' declarations: the tile's place, caption
// and picture, the recent-games index, what the launcher creates and the physics it sets first. The
// menu builds its tiles and launches from it; games read their index from it.
#include <string>
#include <vector>

#include "hub/services/GameDeclaration.hpp"

namespace Quorvale {

struct GameRow {
  std::string id;
  int index = -1;     // the recent-games index; -1 for none
  std::string templ;  // "" for a game that loads its own scene
  bool physics = false;
  float gravityY = 0;
  float threshold = 0;
  std::string title;  // the tile's caption
  int order = -1;     // the tile's place; -1 after the placed ones
  std::string scene;  // the scene the launcher loads instead of a template
  std::string tile;   // the tile's picture
  bool ownMusic = false;
};

class GameTable {
 public:
  // The row of a button id; none for an id no declaration gave.
  static const GameRow* Find(const std::string& id);
  // Every row, in the order the hub shows the tiles.
  static const std::vector<GameRow>& Rows();
  // The declaration's row; an id that already has one keeps it. Returns whether it was added.
  static bool Declare(const GameDeclaration& game);
  static void Declare(const std::vector<const GameDeclaration*>& games);
  static GameRow RowOf(const GameDeclaration& game);
  static void Reset();  // no rows
};

}  // namespace Quorvale
