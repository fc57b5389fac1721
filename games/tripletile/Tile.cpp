#include "games/tripletile/Tile.hpp"

#include <string>

#include "engine/render/Sprite.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/tripletile/Board.hpp"
#include "games/tripletile/GoalTarget.hpp"
#include "games/tripletile/SoundManager.hpp"
#include "hub/services/Vibrator.hpp"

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
  IsReleased = false;
  merging = false;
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
  isLocked = false;
}

void Tile::SetOrder(int o) {
  order = o;
  transform().SetSiblingIndex(o);
}

bool Tile::CheckHasInBoard(int x, int y) { return x >= 0 && x < Board::COL && y >= 0 && y < Board::ROW; }

bool Tile::CheckUpHasTile() const {
  Board* b = Board::Instance.get();
  return !b || b->rules().IsFree({Z, Y, X});
}

void Tile::SetVisual(bool isShow) {
  IsShow = isShow;
  const Color c = isShow ? Color::White() : kGray;
  if (pictureSr) pictureSr->color = c;
  if (tileSr) tileSr->color = c;
}

void Tile::ReleaseTileUnder() {
  Board* b = Board::Instance.get();
  if (!b || Z < 1) return;
  for (const Place& p : b->rules().Under({Z, Y, X}))
    if (Tile* t = b->TileAt(p)) t->SetVisual(t->CheckUpHasTile());
}

void Tile::OnPointerClick(PointerEventData&) {
  Board* b = Board::Instance.get();
  if (isLocked || IsReleased || !b || !b->goalPanel || b->goalPanel->CheckLose() || !IsShow) return;
  MoveToGoal();
}

void Tile::MoveToGoal() {
  Board* b = Board::Instance.get();
  if (!b) return;
  if (Board::IsTutorial) {
    Tile* guided = b->GuidedTile();
    if (!guided || guided->idTile != idTile) return;
  }
  Vibrator::Vibrate(75);
  if (SoundManager* s = SoundManager::Instance()) s->PlayVFX(s->Tesselot_clickTile);
  b->listMovements.push_back(this);
  Tweens::Scale(transform(), Vec3{scaleAnim.x, scaleAnim.y, 1}, 0.1f);
  IsReleased = true;
  transform().SetSiblingIndex(1000);
  b->TakeFromBoard(*this);
  ReleaseTileUnder();
  if (Board::IsTutorial) b->ChangeNextTileTutorial();
  if (b->goalPanel) b->goalPanel->MoveTileToPos(*this, false);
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
