#pragma once
// A shape in play (pooled): laid out in a slot at half size, dragged over the board at full size with
// its tiles pairing with the squares under them, and placed or sent back on release.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/EventSystem.hpp"
#include "games/blockfit/rules/BlockBoard.hpp"
#include "games/blockfit/rules/ShapeData.hpp"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Quorvale::BlockFit {

class ShapeTile;
class SquareBoard;
class BoardManager;

class Shape : public engine::Behaviour,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler,
              public engine::IPointerClickHandler {
 public:
  engine::RectTransform* rectTransform = nullptr;
  engine::Vec2 offset{0, 0};  // added to the drag position
  engine::Canvas* canvas = nullptr;
  std::vector<engine::Ref<ShapeTile>> shapeTiles;
  ShapeData shapeData;
  engine::RectTransform* parent = nullptr;  // its slot
  std::vector<engine::SpriteRef> sprites;
  std::vector<engine::Color> spriteColors;  // per sprite: the tint of its break effect
  int tiles = 0;                            // tiles not over a free square
  bool canDrag = true;
  bool isRelease = false;
  engine::SpriteRef currentSp;
  int slot = -1;  // its slot in the board's deal
  // A free tile for the shape to lay out (the pool that makes the shape sets it).
  std::function<ShapeTile*()> takeTile;

  static inline engine::Ref<Shape> shapeCurrent;
  // How far above the finger a held shape floats, in canvas units.
  static constexpr float kLift = 200.f;

  // Lays out in the slot the shape the board's deal holds for slot `index`, in the look it was dealt.
  void ShowDealt(engine::RectTransform& parentSlot, int index);
  // A given shape (the first run's, or a pooled one laid out again): the deal holds it for slot
  // `index` from now on, and it is shown so.
  void CreateShape(engine::RectTransform& parentSlot, int index, const ShapeData& data, bool drag);
  void RequestShape(const ShapeData& data, int W, int H);
  bool CheckCanDrag(const BlockBoard& board) const;
  void CheckSafeShape();
  void SetCanDrag(bool active);
  void ActiveShadow(bool active);
  void NewPosition();
  void ReleaseSquares();
  // Where the shape's anchor is over the board (on it or off it): the cell under its first tile's
  // centre, stepped back by that tile's place in the shape. None without tiles or a board.
  std::optional<Anchor> DropAnchor(const BoardManager& board) const;
  // Every frame of a drag and at the drop: the rules interpret the shape at its anchor; when that is a
  // move, each tile pairs with the square the move gives it, else none does. Answers the move.
  std::optional<BlockMove> UpdatePairing(BoardManager& board);

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData&) override {}

  void OnEnable() override;
  std::string TypeName() const override { return "Shape"; }

 private:
  void Place(BoardManager& board, const BlockMove& drop);
  void GoBack();
  void Attach(engine::RectTransform& slot);
  std::vector<engine::Ref<SquareBoard>> over_;
  engine::Color currentColor_ = engine::Color::White();  // per tile: the free square it is over
};

}  // namespace Quorvale::BlockFit
