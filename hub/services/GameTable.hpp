#pragma once
// The hub's table of games by button id: the recent-games index, the object template the launcher
// creates and the physics it sets first. The menu launches from it; games read their index from it.
#include <string>
#include <vector>

namespace Quorvale {

struct GameRow {
  std::string id;
  int index = -1;
  std::string templ;  // "" for "SD", which loads its own scene
  bool physics = false;
  float gravityY = 0;
  float threshold = 0;
  std::string label;  // the tile's caption, for a row the hub's menu does not list itself
};

class GameTable {
 public:
  // The row of a button id; none for an id the hub does not know.
  static const GameRow* Find(const std::string& id);
  static const std::vector<GameRow>& Rows();
  // A row for an id the hub's table does not list (a game built only in the test tree); an id that
  // is already listed keeps its row.
  static void AddExtra(const GameRow& row);
  static void ResetExtras();
};

}  // namespace Quorvale
