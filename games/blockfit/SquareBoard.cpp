/*
 * Links a square with the tile over it, first as a preview and then as a placed tile. Enter and
 * leave adjust the shape's shared count, stay makes the two-way link once that count is zero, and
 * Settle sets isSet, after which the three drag calls leave the square alone.
 */
#include "games/blockfit/SquareBoard.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "games/blockfit/ShapeTile.hpp"

namespace Quorvale::BlockFit {

void SquareBoard::SetActive(bool active) {
  if (shadow) shadow->object().SetActive(active);
}

// A preview also fills currentTile, so isSet is needed to tell a placed tile from it.
bool SquareBoard::filled() const { return currentTile && isSet; }

void SquareBoard::TileEnter(ShapeTile&, int& shapeTiles) {
  if (isSet) return;
  --shapeTiles;
  SetActive(shapeTiles <= 0);
}

void SquareBoard::TileStay(ShapeTile& tile, int shapeTiles) {
  if (isSet) return;
  if (shapeTiles <= 0) {
    currentTile = tile;
    tile.currentSquare = *this;
    SetActive(true);
  } else {
    SetActive(false);
  }
}

void SquareBoard::TileLeave(ShapeTile& tile, int& shapeTiles) {
  if (isSet) return;
  ++shapeTiles;
  tile.HighLight(false, nullptr);
  // Another tile of the shape may already have taken this square, so each link is cleared only if
  // it still points here.
  if (currentTile.get() == &tile) currentTile.Reset(nullptr);
  if (tile.currentSquare.get() == this) tile.currentSquare.Reset(nullptr);
  SetActive(false);
}

void SquareBoard::Settle(ShapeTile& tile) {
  SquareBoard* sq = tile.currentSquare.get();
  if (!sq) return;
  sq->isSet = true;
  tile.transform().SetParent(&sq->transform(), true);
  tile.transform().SetLocalPosition({0, 0, 0});
}

void SquareBoard::Unlink(ShapeTile& tile) {
  // The same holder test keeps a departing tile from dropping another tile's link.
  if (SquareBoard* sq = tile.currentSquare.get())
    if (sq->currentTile.get() == &tile) sq->currentTile.Reset(nullptr);
}

ShapeTile* SquareBoard::ChildTile() const {
  for (auto& c : object().children())
    if (auto* t = c->GetComponent<ShapeTile>(); t && c->activeSelf() && !t->isDestroyed) return t;
  return nullptr;
}

}  // namespace Quorvale::BlockFit
