/*
 * Shows one tile and passes its clicks on through onClick. Init sets kind, place, picture and look
 * for each use, since pooled tiles come back with old values; questions about being free or taken
 * go to the rules' game.
 */
#include "games/tripletile/Tile.hpp"

#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Quorvale::Tesselot {
using namespace engine;

namespace {
const Color kGray(0.55f, 0.55f, 0.58f, 1.f);
}

void Tile::Awake() {
  // Only a tile without a number draws one from the shared counter.
  if (idTile < 0) idTile = id++;
  if (!rectTransform) rectTransform = object().GetComponent<RectTransform>();
}

void Tile::Init(int kind, int x, int y, int z, int drawOrder, int idPic, bool isHide) {
  // Read before the draw order below changes it.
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

// A tile with no game counts as free, yet IsReleased calls it not released.
bool Tile::CheckUpHasTile() const { return !game || game->board().IsFree(place()); }

void Tile::SetVisual(bool isShow) {
  IsShow = isShow;
  const Color c = isShow ? Color::White() : kGray;
  if (pictureSr) pictureSr->color = c;
  if (tileSr) tileSr->color = c;
}

void Tile::OnPointerClick(PointerEventData&) {
  if (onClick) onClick(*this);
}

void Tile::ShowTaken() {
  Tweens::Scale(transform(), Vec3{scaleAnim.x, scaleAnim.y, 1}, 0.1f);
  // A large index puts it after its siblings, so it is drawn on top.
  transform().SetSiblingIndex(1000);
}

bool Tile::IsReleased() const { return game && !game->board().Has(place()); }

}  // namespace Quorvale::Tesselot
