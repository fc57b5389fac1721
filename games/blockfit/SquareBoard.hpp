#pragma once
// One square of the board: its image, the preview shown while a dragged shape's tile is over it, and
// the tile placed on it or previewed there.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Quorvale::BlockFit {

class ShapeTile;

class SquareBoard : public engine::Behaviour {
 public:
  engine::Image* square = nullptr;
  engine::SpriteRef normalSp, shadowSp;
  engine::RectTransform* rectTransform = nullptr;
  engine::Ref<ShapeTile> currentTile;
  engine::Image* shadow = nullptr;
  // A placed tile occupies the square (or a line clearing over it has not passed yet).
  bool isSet = false;
  int X = 0, Y = 0;

  void SetActive(bool active);
  void SetFitBlock(bool fit) { isSet = fit; }
  bool filled() const;

  // A dragged shape's tile arriving over the square, staying there, or going; `shapeTiles` is its
  // shape's count of tiles not over a free square.
  void TileEnter(ShapeTile& tile, int& shapeTiles);
  void TileStay(ShapeTile& tile, int shapeTiles);
  void TileLeave(ShapeTile& tile, int& shapeTiles);
  // A dropped tile lands on the square it was paired with, which is taken from then on.
  static void Settle(ShapeTile& tile);
  // The square that `tile` rests on lets go of it, if it holds it.
  static void Unlink(ShapeTile& tile);
  // The tile among its children that no break has taken yet, if any.
  ShapeTile* ChildTile() const;

  std::string TypeName() const override { return "SquareBoard"; }
};

}  // namespace Quorvale::BlockFit
