/*
 * Keeps the rows of the declared games in one function-local vector, created on first use. Declare
 * turns a declaration into a row and inserts it at its sorted place, so Rows needs no sorting and
 * Find is a linear scan.
 */
#include "hub/services/GameTable.hpp"

#include <algorithm>

namespace Quorvale {

namespace {
std::vector<GameRow>& Table() {
  static std::vector<GameRow> rows;
  return rows;
}
}  // namespace

// The pointer aims into the vector: a later Declare or Reset can invalidate it.
const GameRow* GameTable::Find(const std::string& id) {
  for (const auto& r : Table())
    if (r.id == id) return &r;
  return nullptr;
}

const std::vector<GameRow>& GameTable::Rows() { return Table(); }

// Copies the declaration into a flat row and settles its defaults here: an empty title becomes the
// id, and the picture comes from TilePicture.
GameRow GameTable::RowOf(const GameDeclaration& game) {
  GameRow r;
  r.id = game.id;
  r.index = game.recentIndex;
  r.templ = game.templ;
  r.physics = game.physics.on;
  r.gravityY = game.physics.gravityY;
  r.threshold = game.physics.threshold;
  r.title = game.title.empty() ? game.id : game.title;
  r.order = game.order;
  r.scene = game.scene;
  r.tile = game.TilePicture();
  r.ownMusic = game.ownMusic;
  return r;
}

bool GameTable::Declare(const GameDeclaration& game) {
  if (Find(game.id)) return false;
  GameRow row = RowOf(game);
  auto& rows = Table();
  // Placed rows by their place (a tie keeps the order of declaring), then the others as declared.
  auto at = rows.end();
  // With orders 0, 2, -1 in the table, a new 2 stops at the -1 and lands after the first 2.
  if (row.order >= 0)
    at = std::find_if(rows.begin(), rows.end(), [&](const GameRow& r) { return r.order < 0 || r.order > row.order; });
  rows.insert(at, std::move(row));
  return true;
}

void GameTable::Declare(const std::vector<const GameDeclaration*>& games) {
  for (const GameDeclaration* g : games)
    if (g) Declare(*g);
}

void GameTable::Reset() { Table().clear(); }

}  // namespace Quorvale
