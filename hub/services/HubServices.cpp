#include "hub/services/HubServices.hpp"

#include <sstream>

#include "engine/core/Store.hpp"
#include "hub/services/GameTable.hpp"

namespace Quorvale {

int HubServices::GetIndexByGame(const std::string& game) {
  const GameRow* r = GameTable::Find(game);
  return r ? r->index : -1;
}

// Rebuilds the space-separated list with the index in front, dropping its older copies: index 2 on
// "1 2 5" gives "2 1 5".
void HubServices::PushRecentGame(const std::string& id) {
  using engine::Store;
  int index = GetIndexByGame(id);
  std::istringstream in(Store::GetString(GM_ORDER, ""));
  std::string out = std::to_string(index), piece;
  while (in >> piece) {
    try {
      std::size_t used = 0;
      int v = std::stoi(piece, &used);
      // stoi accepts a numeric prefix, so "2x" parses as 2; comparing `used` keeps such a piece.
      if (used == piece.size() && v == index) continue;
    } catch (...) {
      // A piece that is not a number is kept as it was.
    }
    out += " " + piece;
  }
  Store::SetString(GM_ORDER, out);
}

}  // namespace Quorvale
