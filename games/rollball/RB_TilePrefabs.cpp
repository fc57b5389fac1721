/*
 * Turns the tile catalogue into factories that the manager calls to create tiles, end pieces and
 * the ball. Fill reads the catalogue once and pushes one factory for each kind, plus four starts
 * and four finishes. The factories share BaseTile for the body and collider, and Art for sprites
 * with a chosen pivot and scale. What they need is captured by value, because the catalogue is
 * gone once Fill returns.
 */
#include "games/rollball/RB_TilePrefabs.hpp"

#include <map>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "games/rollball/RB_Tile.hpp"

namespace Quorvale::RollBall {
using namespace engine;

namespace {
constexpr float L = RB_TilePrefabs::kTileLocal;

// The art is 100 pixels a tile; drawn at 260 pixels a unit it is one pitch under the manager's scale.
SpriteRef Art(const std::string& path, Vec2 pivot, float ppu = 260.f) {
  static std::map<std::string, SpriteRef> cache;
  SpriteRef base = Sprites::Load(path);
  const std::string key =
      path + "@" + std::to_string(pivot.x) + "," + std::to_string(pivot.y) + "/" + std::to_string(ppu);
  auto it = cache.find(key);
  // A cached copy is reused only while its texture is still the loaded one; after a reload the
  // entry is replaced below.
  if (it != cache.end() && it->second->texture == base->texture) return it->second;
  // A copy, so the pivot and scale set here do not change the loaded sprite.
  auto s = std::make_shared<Sprite>(*base);
  s->pivot = pivot;
  s->pixelsPerUnit = ppu;
  cache[key] = s;
  return s;
}

SpriteRenderer& Draw(SceneObject& o, const SpriteRef& sprite, int order) {
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sprite = sprite;
  sr.sortingOrder = order;
  return sr;
}

// The sprite's pivot is its lower-left corner, so the tile's position is that corner, as
// CellCorner expects. The collider is centred on its offset and is therefore moved by half a tile
// to cover the art.
RB_Tile& BaseTile(SceneObject& parent, const std::string& sprite) {
  SceneObject& o = SceneObject::Create("RB_Tile", parent);
  auto& sr = Draw(o, Art(sprite, {0, 0}), RB_TilePrefabs::kTileOrder);
  auto& box = o.AddComponent<BoxCollider2D>();
  box.SetSize({L, L});
  box.SetOffset({L / 2, L / 2});
  auto& tile = o.AddComponent<RB_Tile>();
  tile.sr = &sr;
  return tile;
}

// The arrow marks sit just inside their side and point out of it.
void AddArrows(RB_Tile& tile) {
  const Vec2 at[4] = {{L * 0.16f, L / 2}, {L / 2, L * 0.84f}, {L * 0.84f, L / 2}, {L / 2, L * 0.16f}};
  // The arrow art points up at angle 0, and positive angles turn counterclockwise, so 90 points
  // left.
  const float turn[4] = {90.f, 0.f, -90.f, 180.f};
  SceneObject** marks[4] = {&tile.left, &tile.up, &tile.right, &tile.down};
  const char* names[4] = {"left", "up", "right", "down"};
  for (int k = 0; k < 4; ++k) {
    SceneObject& m = SceneObject::Create(names[k], tile.object());
    m.transform().SetLocalPosition({at[k].x, at[k].y, 0});
    m.transform().SetLocalRotation(turn[k]);
    // 3.2 times the usual pixels per unit draws the arrow 3.2 times smaller. Order + 2 puts it
    // above the rotor, which has + 1.
    Draw(m, Art("rollball/tiles/arrow", {0.5f, 0.5f}, 260.f * 3.2f), RB_TilePrefabs::kTileOrder + 2);
    // Hidden until SetForceDirection picks one.
    m.SetActive(false);
    *marks[k] = &m;
  }
}

std::optional<RB_TileCatalogue> ReadCatalogue() {
  // This text is logged when the resource cannot be read; Parse is given the string for its own
  // message.
  std::string error = "missing";
  std::optional<RB_TileCatalogue> c;
  if (auto text = Paths::ReadResourceText(RB_GameManager::kCatalogue)) c = RB_TileCatalogue::Parse(*text, &error);
  if (!c) Log::Error(std::string("[RB_GameManager] ") + RB_GameManager::kCatalogue + ": " + error);
  return c;
}
}  // namespace

// Returns false before touching gm when the catalogue cannot be read, so the manager's lists stay
// as they were.
bool RB_TilePrefabs::Fill(RB_GameManager& gm) {
  auto catalogue = ReadCatalogue();
  if (!catalogue) return false;
  auto kinds = std::make_shared<RB_TileCatalogue>(std::move(*catalogue));
  for (const RB_TileKind& kind : kinds->kinds) {
    // Copied for the lambda, which runs long after the catalogue has been freed.
    const RB_TileKind k = kind;
    gm.tilePrefab.push_back([k](SceneObject& parent) -> RB_Tile& {
      RB_Tile& tile = BaseTile(parent, k.sprite);
      tile.canRotate = k.turn;
      // A turning kind without rotor art leaves rotateTransform null, and the tile then turns in
      // the rules without an animation.
      if (k.turn && !k.rotor.empty()) {
        SceneObject& rotor = SceneObject::Create("Rotor", tile.object());
        rotor.transform().SetLocalPosition({L / 2, L / 2, 0});
        Draw(rotor, Art(k.rotor, {0.5f, 0.5f}), kTileOrder + 1);
        tile.rotateTransform = &rotor.transform();
      }
      if (k.arrows) AddArrows(tile);
      return tile;
    });
    // Kinds above type 10 add no entry, so positions in these two lists count just the kinds up to
    // 10.
    if (kind.type <= 10) {
      gm.unlocked.push_back(Art(kind.sprite, {0, 0}));
      // A kind without locked art uses its normal sprite for both states.
      gm.locked.push_back(Art(kind.lockedSprite.empty() ? kind.sprite : kind.lockedSprite, {0, 0}));
    }
  }
  // The launcher sits on the start's back half, its up axis away from the opening.
  const Vec2 back[4] = {{0.75f, 0.5f}, {0.5f, 0.25f}, {0.25f, 0.5f}, {0.5f, 0.75f}};
  // Both arrays go by the side of the opening: left, up, right, down. For index 0 the launcher
  // sits at 0.75 of the width, and -90 points its up axis to the right, away from an opening on
  // the left.
  const float facing[4] = {-90.f, 180.f, 90.f, 0.f};
  for (size_t i = 0; i < 4; ++i) {
    const RB_EndKind start = kinds->start[i], finish = kinds->finish[i];
    gm.startTile.push_back([start, i, back, facing](SceneObject& parent) -> RB_Tile& {
      RB_Tile& tile = BaseTile(parent, start.sprite);
      SceneObject& launcher = SceneObject::Create("Launcher", tile.object());
      launcher.transform().SetLocalPosition({back[i].x * L, back[i].y * L, 0});
      launcher.transform().SetLocalRotation(facing[i]);
      Draw(launcher, Art("rollball/tiles/launcher", {0.5f, 0.5f}, 260.f * 3.f), kTileOrder + 1);
      return tile;
    });
    gm.endTile.push_back([finish](SceneObject& parent) -> RB_Tile& { return BaseTile(parent, finish.sprite); });
  }
  // The ball's pivot is its centre, unlike a tile's, so it is placed by its middle.
  gm.ballPrefab = [](SceneObject& parent) -> SceneObject& {
    SceneObject& ball = SceneObject::Create("Ball", parent);
    Draw(ball, Art("rollball/ball", {0.5f, 0.5f}), kBallOrder);
    return ball;
  };
  return true;
}

}  // namespace Quorvale::RollBall
