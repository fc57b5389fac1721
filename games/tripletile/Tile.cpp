#include "games/tripletile/Tile.hpp"

#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/tripletile/Board.hpp"

namespace Quorvale::Tesselot {
using namespace engine;

namespace {
const Color kGray(0.55f, 0.55f, 0.58f, 1.f);
}

void Tile::Awake() {
  if (idTile < 0) idTile = id++;
  if (!rectTransform) rectTransform = object().GetComponent<RectTransform>();
}

void Tile::Init(int kind, int x, int y, int z, int drawOrder, int idPic, bool isHide) {
  idsibling = transform().GetSiblingIndex();
  Vec3 s = transform().localScale();
  scaleAnim = {1.05f * s.x / 100.f, 1.05f * s.y / 100.f};
  scaleCurrent = {s.x, s.y};
  if (pictureSr) pictureSr->SetSprite("TileResources/" + std::to_string(idPic));
  ID = kind;
  X = x;
  Y = y;
  Z = z;
  object().SetName("Tile_" + std::to_string(z) + "_" + std::to_string(y) + "_" + std::to_string(x) + "_" +
                   std::to_string(kind));
  if (tileSr) tileSr->transform().SetSiblingIndex(drawOrder);
  SetVisual(!isHide);
  order = drawOrder;
}

void Tile::SetOrder(int o) {
  order = o;
  transform().SetSiblingIndex(o);
}

bool Tile::CheckHasInBoard(int x, int y) { return x >= 0 && x < Board::COL && y >= 0 && y < Board::ROW; }

bool Tile::CheckUpHasTile() const {
  Board* b = Board::Instance();
  return !b || b->game().board().IsFree({Z, Y, X});
}

void Tile::SetVisual(bool isShow) {
  IsShow = isShow;
  const Color c = isShow ? Color::White() : kGray;
  if (pictureSr) pictureSr->color = c;
  if (tileSr) tileSr->color = c;
}

void Tile::ReleaseTileUnder() {
  Board* b = Board::Instance();
  if (!b || Z < 1) return;
  for (const Place& p : b->game().board().Under({Z, Y, X}))
    if (Tile* t = b->TileAt(p)) t->SetVisual(t->CheckUpHasTile());
}

void Tile::OnPointerClick(PointerEventData&) {
  if (Board* b = Board::Instance()) b->Tap(*this);
}

void Tile::ShowTaken() {
  Tweens::Scale(transform(), Vec3{scaleAnim.x, scaleAnim.y, 1}, 0.1f);
  transform().SetSiblingIndex(1000);
}

bool Tile::IsReleased() const {
  const Board* b = Board::Instance();
  return b && !b->game().board().Has(place());
}

Vec2 Tile::BoardPosition() const {
  const float pitch = Board::CellSize * Board::SCALE;
  Vec2 p{(static_cast<float>(X) - static_cast<float>(Board::COL - 1) / 2.f) * pitch,
         (static_cast<float>(Board::ROW - 1) / 2.f - static_cast<float>(Y)) * pitch};
  if (Z % 2 == 1) {
    p.x += 0.475f * pitch;
    p.y -= 0.475f * pitch;
  }
  return p;
}

}  // namespace Quorvale::Tesselot
