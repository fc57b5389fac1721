/*
 * Takes a shape from the deal to the board: showing it builds its tiles in a slot, a drag scales
 * it up and parents it to the board, and the release either settles the tiles or returns the shape
 * to its slot. The release asks UpdatePairing for a move, which links tiles and squares as it
 * answers, so Place can settle them straight away. The tiles count is shared with the squares,
 * which lower it on enter and raise it on leave; their preview shows only once it reaches zero.
 */
#include "games/blockfit/Shape.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/blockfit/BoardManager.hpp"
#include "games/blockfit/JewelSound.hpp"
#include "games/blockfit/ShapeTile.hpp"
#include "games/blockfit/SquareBoard.hpp"

namespace Quorvale::BlockFit {
using namespace engine;

namespace {

// Taking a pointer to member lets callers name a clip without holding a JewelSound; with no
// instance nothing plays.
void Play(std::shared_ptr<AudioClip> JewelSound::*clip) {
  if (JewelSound* s = JewelSound::Instance()) s->PlayVFX(s->*clip);
}

}  // namespace

// The parent test spares settled tiles: those were moved under their square and belong to the
// board now.
void Shape::OnEnable() {
  // A pooled shape comes back: whatever tiles are still under it go back to the pool.
  for (auto& t : shapeTiles)
    if (t && t->object().activeSelf() && t->transform().parent() == &transform()) {
      if (t->putBack) t->putBack(*t);
      t->object().SetActive(false);
    }
  shapeTiles.clear();
  over_.clear();
  canDrag = true;
  isRelease = false;
}

void Shape::Attach(RectTransform& slot) {
  parent = &slot;
  transform().SetParent(&slot.transform(), false);
  transform().SetLocalScale(1.f);
  // Looked up after the parenting, because the search goes through the parents; once found it is
  // kept.
  if (!canvas) canvas = object().GetComponentInParent<Canvas>();
  if (rectTransform) {
    rectTransform->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rectTransform->pivot = {0.5f, 0.5f};
  }
}

void Shape::ShowDealt(RectTransform& parentSlot, int index) {
  BoardManager* bm = BoardManager::Instance();
  const DealtShape* dealt = bm ? bm->deal.At(index) : nullptr;
  if (!dealt || !dealt->waiting) return;
  slot = index;
  shapeData = dealt->shape;
  const std::size_t look = static_cast<std::size_t>(dealt->look);
  // An out-of-range look, including a negative one that the cast turns huge, leaves the previous
  // sprite and tint in place. A sprite without a tint of its own gets white.
  if (look < sprites.size()) {
    currentSp = sprites[look];
    currentColor_ = look < spriteColors.size() ? spriteColors[look] : Color::White();
  }
  Attach(parentSlot);
  RequestShape(shapeData, shapeData.W, shapeData.H);
}

// The deal must record the shape first, since ShowDealt reads it back from there. SetCanDrag comes
// last because the layout ends in CheckSafeShape, which sets the same flag by whether the shape
// fits.
void Shape::CreateShape(RectTransform& parentSlot, int index, const ShapeData& data, bool drag) {
  BoardManager* bm = BoardManager::Instance();
  if (!bm) return;
  bm->deal.Give(index, data, static_cast<int>(sprites.size()), bm->rng);
  ShowDealt(parentSlot, index);
  SetCanDrag(drag);
}

void Shape::RequestShape(const ShapeData& data, int, int) {
  Log::Debug("[Shape] " + data.PrintData());
  BoardManager* bm = BoardManager::Instance();
  if (!bm || !takeTile) return;
  canDrag = true;
  shapeTiles.clear();
  BoardGeometry g = bm->geometry();
  if (rectTransform) rectTransform->sizeDelta = {400, 400};
  for (int i = 0; i < data.H; ++i)
    for (int j = 0; j < data.W; ++j) {
      if (!data.At(i, j)) continue;
      ShapeTile* tile = takeTile();
      if (!tile) continue;
      Tweens::Kill(&tile->transform());  // a break still shrinking a reused tile
      tile->SetImage(currentSp);
      tile->effectColor = currentColor_;
      tile->transform().SetParent(&transform(), false);
      tile->object().SetActive(true);
      tile->transform().SetLocalScale(BoardManager::SCALE);
      tile->transform().SetLocalEulerAngles({});
      tile->SetNativeSize();
      Point p = g.TileInShape(j, i, data.W, data.H);
      tile->rectTransform->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      tile->rectTransform->anchoredPosition = {p.x, p.y};
      // X counts columns from the left and Y rows from the shape's top; DropAnchor and
      // UpdatePairing rely on both to convert between tile and board squares.
      tile->X = j;
      tile->Y = i;
      tile->shape = *this;
      shapeTiles.emplace_back(tile);
    }
  transform().SetLocalPosition({0, 0, 0});
  // Starts at the full count, so a shape of four tiles needs four TileEnter calls before its
  // preview can show.
  tiles = static_cast<int>(shapeTiles.size());
  over_.assign(shapeTiles.size(), nullptr);
  ActiveShadow(true);
  // Has to follow the layout, as the dimming is applied to the tiles now in shapeTiles.
  CheckSafeShape();
  transform().SetLocalScale(0.f);
  // Any tween left from an earlier use is ended before the pop-in from 0 to half size, so the two
  // don't both drive the scale.
  Tweens::Kill(&transform());
  Tweens::Scale(transform(), 0.5f, 0.2f);
}

bool Shape::CheckCanDrag(const BlockBoard& board) const { return board.CanPlace(shapeData); }

void Shape::CheckSafeShape() {
  if (isRelease) {
    canDrag = true;
    return;
  }
  if (BoardManager* bm = BoardManager::Instance()) SetCanDrag(CheckCanDrag(bm->board));
}

// The flag is inverted for the tiles, whose own SetCanDrag dims on true: a draggable shape passes
// false and gets full alpha.
void Shape::SetCanDrag(bool active) {
  canDrag = active;
  for (auto& t : shapeTiles)
    if (t) t->SetCanDrag(!active);
}

void Shape::ActiveShadow(bool active) {
  for (auto& t : shapeTiles)
    if (t) t->ActiveShadow(active);
}

void Shape::NewPosition() {
  for (auto& t : shapeTiles)
    if (t && t->currentSquare) {
      t->SetNewPosition();
      // A drop within the pick-up's scale tween would otherwise keep the shape's smaller scale.
      t->transform().SetLocalScale(1.f);
    }
}

void Shape::ReleaseSquares() {
  for (auto& t : shapeTiles)
    if (t) t->ReleaseSquare();
}

std::optional<Anchor> Shape::DropAnchor(const BoardManager& board) const {
  for (const auto& t : shapeTiles) {
    if (!t) continue;
    Vec3 c = t->transform().position();
    std::optional<Square> cell = board.CellUnderScreenPoint({c.x, c.y});
    if (!cell) return std::nullopt;
    // Shape rows run downwards while board rows run upwards, so Y is added and X subtracted. A
    // first tile with X 1, Y 0 over cell (4, 6) gives top 6, left 3.
    return Anchor{cell->y + t->Y, cell->x - t->X};
  }
  return std::nullopt;
}

std::optional<BlockMove> Shape::UpdatePairing(BoardManager& board) {
  // Entries of over_ match shapeTiles by index; when the sizes differ, pairing starts again with
  // no tile over a square.
  if (over_.size() != shapeTiles.size()) over_.assign(shapeTiles.size(), nullptr);
  std::optional<Anchor> anchor = DropAnchor(board);
  std::optional<BlockMove> move = anchor ? board.board.Interpret(shapeData, *anchor) : std::nullopt;
  for (std::size_t i = 0; i < shapeTiles.size(); ++i) {
    ShapeTile* t = shapeTiles[i].get();
    if (!t) continue;
    SquareBoard* free = move ? board.SquareAt({anchor->left + t->X, anchor->top - t->Y}) : nullptr;
    // An unchanged pairing must be skipped, or the same tile would be counted twice.
    if (over_[i].get() == free) continue;
    Shape* owner = t->shape.get();
    if (SquareBoard* old = over_[i].get(); old && owner) old->TileLeave(*t, owner->tiles);
    over_[i] = free;
    if (free && owner) free->TileEnter(*t, owner->tiles);
  }
  // Needs its own pass because the count is final only after the last leave and enter: with three
  // tiles the first would still see 2. It also relinks and relights a square that one tile left
  // just after another had entered it, as happens when the shape slides by one column.
  for (std::size_t i = 0; i < shapeTiles.size(); ++i)
    if (SquareBoard* sq = over_[i].get())
      if (ShapeTile* t = shapeTiles[i].get(); t && t->shape) sq->TileStay(*t, t->shape->tiles);
  return move;
}

void Shape::OnBeginDrag(PointerEventData&) {
  if (!canDrag) return;
  BoardManager* bm = BoardManager::Instance();
  if (!bm) return;
  shapeCurrent = *this;
  Tweens::Kill(&transform());
  Tweens::Scale(transform(), 1.f, 0.2f);
  transform().SetParent(&bm->transform(), true);
  Play(&JewelSound::touchShape);
}

void Shape::OnDrag(PointerEventData& e) {
  if (!canDrag || !canvas) return;
  Vec2 local;
  if (!canvas->rectTransform().ScreenPointToLocalPoint(e.position, local)) return;
  // With no offset, a pointer at local (30, -500) puts the shape at (30, -300).
  Vec2 p = offset + local + Vec2{0, kLift};
  transform().SetLocalPosition({p.x, p.y, 0});
}

void Shape::OnEndDrag(PointerEventData&) {
  if (!canDrag) return;
  if (shapeCurrent.get() == this) shapeCurrent.Reset(nullptr);
  BoardManager* bm = BoardManager::Instance();
  if (!bm) return;
  // The drop reads where the shape is now: the rules decide, the tiles follow.
  if (std::optional<BlockMove> drop = UpdatePairing(*bm))
    Place(*bm, *drop);
  else
    GoBack();
  bm->CheckShapesFit();
}

void Shape::Place(BoardManager& bm, const BlockMove& drop) {
  bm.EndTutorial();
  Play(&JewelSound::fitShape);
  isRelease = true;
  Tweens::Kill(&transform());
  // Settling reparents the tiles to their squares, so they stay visible when this shape's object
  // is deactivated at the end.
  NewPosition();
  bm.CheckFilledRow(drop);
  // The deal says whether that was its last shape; a new deal shows at once.
  bm.Placed(slot);
  // Must run before shapeTiles is emptied, since it reaches the tiles through that list.
  ActiveShadow(false);
  shapeTiles.clear();
  over_.clear();
  object().SetActive(false);
}

void Shape::GoBack() {
  Play(&JewelSound::notFitShape);
  for (std::size_t i = 0; i < shapeTiles.size() && i < over_.size(); ++i)
    if (SquareBoard* sq = over_[i].get())
      if (ShapeTile* t = shapeTiles[i].get(); t && t->shape) sq->TileLeave(*t, t->shape->tiles);
  over_.assign(shapeTiles.size(), nullptr);
  // TileLeave doesn't count on a set square, so the total is restored outright.
  tiles = static_cast<int>(shapeTiles.size());
  ReleaseSquares();
  if (BoardManager* bm = BoardManager::Instance()) bm->CheckCanFilledRow();
  if (parent) {
    Attach(*parent);
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalScale(1.f);
    Tweens::Kill(&transform());
    Tweens::Scale(transform(), 0.5f, 0.2f);
  }
}

}  // namespace Quorvale::BlockFit
