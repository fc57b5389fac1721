/*
 * Builds the light game's whole object tree in code: sound channels, a camera, the puzzle manager
 * with its border and hand, and the canvas with its UI controller. RegisterLight ties BuildLight
 * to the template path. While building, the catalogue is read and turned into one cell template
 * per kind, which PuzzleManager::BuildGrid later calls for every filled slot of a level. Manager
 * and UI controller point at each other, and both are handed to BuildLightScreen last.
 */
#include "games/light/LightTemplate.hpp"

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScalesLater.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "games/light/Cell.hpp"
#include "games/light/LightPanels.hpp"
#include "games/light/PuzzleManager.hpp"
#include "games/light/SoundManager.hpp"
#include "games/light/UIController.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::Brenlow::Puzzle {
using namespace engine;

namespace {
// Drawn from low to high: the border lies behind the tiles, and the tutorial hand over everything
// on the board.
constexpr int kTileOrder = 0, kPipeOrder = 1, kLampOrder = 2, kMarkOrder = 3, kHandOrder = 50, kBorderOrder = -5;
// Side of a cell's tap collider in world units. The grid's spacing comes from
// PuzzleManager::PixelPerUnit instead, so changing one alone makes colliders overlap or leaves
// gaps between them.
constexpr float kUnit = 3.5f;

// The same texture with another pivot (the hand points with its fingertip).
SpriteRef WithPivot(const std::string& path, Vec2 pivot) {
  static std::map<std::string, SpriteRef> cache;
  SpriteRef base = Sprites::Load(path);
  auto it = cache.find(path);
  // The copy is reused only while the loaded sprite still has the same texture; otherwise a new
  // copy takes its place in the cache.
  if (it != cache.end() && it->second->texture == base->texture) return it->second;
  // Copied, because the loaded sprite may be shared and must keep its own pivot.
  auto s = std::make_shared<Sprite>(*base);
  s->pivot = pivot;
  cache[path] = s;
  return s;
}

SpriteRenderer& Picture(SceneObject& parent, const std::string& name, const std::string& sprite, int order) {
  SceneObject& o = SceneObject::Create(name, parent);
  auto& sr = o.AddComponent<SpriteRenderer>();
  if (!sprite.empty()) sr.SetSprite(sprite);
  sr.sortingOrder = order;
  return sr;
}

// A cell template of one catalogue kind: a tile, the turning pipe, a lamp for the bulb, a mark on
// cells that do not turn, and the collider that takes the taps.
PuzzleManager::CellPrefab PrefabFor(const CellKind& kind, bool bulb) {
  // The kind is captured by value, so the template does not depend on the catalogue entry it was
  // made from.
  return [kind, bulb](SceneObject& parent) -> Cell& {
    SceneObject& o = SceneObject::Create("Cell", parent);
    o.AddComponent<BoxCollider2D>().SetSize({kUnit, kUnit});
    Picture(o, "Tile", "Light/art/tile", kTileOrder);
    // Only this child turns, through contentRotate; the tile, lamp and mark hang on the cell
    // itself and stay upright.
    SceneObject& content = SceneObject::Create("Content", o);
    auto& tube = Picture(content, "Tube", kind.off, kPipeOrder);
    Cell* cell = nullptr;
    if (bulb) {
      auto& d = o.AddComponent<CellDestination>();
      auto& lamp = Picture(o, "Lamp", "Light/art/lamp_off", kLampOrder);
      lamp.transform().SetLocalScale(0.78f);
      d.lightSr = &lamp;
      lamp.ShowsLater("Light/art/lamp_on");
      // Lit, it bounces and settles at its full size.
      ScalesLater::Add(lamp.object(), {1.f, 1.f});
      d.onLight = Sprites::Load("Light/art/lamp_on");
      d.offLight = Sprites::Load("Light/art/lamp_off");
      cell = &d;
    } else {
      cell = &o.AddComponent<Cell>();
    }
    if (kind.numberOfRotate == 0) {
      auto& mark = Picture(o, "Fixed", "Light/art/fixed", kMarkOrder);
      // Half the collider's side is 1.75, so at 1.15 the mark's centre sits 0.6 inside the cell's
      // edge on both axes.
      mark.transform().SetLocalPosition({1.15f, 1.15f, 0});
      mark.transform().SetLocalScale(0.8f);
    }
    cell->contentRotate = &content.transform();
    cell->tubeSprite = &tube;
    cell->on = Sprites::Load(kind.on);
    // A source shows its lit picture from the start, so only the other kinds have it still to
    // come.
    if (!kind.isSource) tube.shownLater.push_back(cell->on);
    cell->off = Sprites::Load(kind.off);
    cell->numberOfRotate = kind.numberOfRotate;
    cell->isSource = kind.isSource;
    // Replaces the unlit picture set above, so a source looks lit before the first flood, which
    // SetUp delays.
    if (kind.isSource) tube.sprite = cell->on;
    return *cell;
  };
}

void LoadCatalogue(PuzzleManager& pm) {
  auto text = Paths::ReadResourceText(kCatalogueResource);
  if (!text) {
    pm.catalogueError = std::string(kCatalogueResource) + " is missing";
  } else {
    CatalogueReadResult read = ReadCatalogue(*text);
    if (read.catalogue)
      pm.catalogue = std::move(*read.catalogue);
    else
      pm.catalogueError = std::string(kCatalogueResource) + ": " + read.error;
  }
  // Returning here leaves cellPrefabs empty; BuildGrid sees catalogueError, refuses the level and
  // reports this text.
  if (!pm.catalogueError.empty()) {
    Log::Error("[Light] " + pm.catalogueError);
    return;
  }
  // The order must stay that of the kinds: a slot of type 1 uses template 0, type 2 template 1,
  // while type 0 is an empty slot.
  for (const CellKind& k : pm.catalogue.kinds) pm.cellPrefabs.push_back(PrefabFor(k, pm.catalogue.IsBulb(k.type)));
}
}  // namespace

void BuildLight(SceneObject& root) {
  root.SetName("LightGame");

  SceneObject& sound = SceneObject::Create("Sound", root);
  auto& sm = sound.AddComponent<SoundManager>();
  auto& sfx = CreateSoundChannel(sound, "SFX");
  auto& bg = CreateSoundChannel(sound, "BG");
  bg.loop = true;
  sm.sfx = &sfx;
  sm.bg = &bg;
  // Given as a function so the present value of the switch can be read, not the one at build time.
  sm.gameSound = [] { return PuzzleManager::sound; };

  // The game's own camera, drawn over the hub's, so the hub's camera is never resized.
  SceneObject& camObj = SceneObject::Create("LightCamera", root);
  camObj.transform().SetPosition({0, 0, -10});
  auto& cam = camObj.AddComponent<Camera>();
  cam.depth = 5;
  cam.backgroundColor = Color::Hex("#141C3F");

  SceneObject& managerObj = SceneObject::Create("PuzzleManager", root);
  auto& pm = managerObj.AddComponent<PuzzleManager>();
  // Taps are turned into world points through the first camera in this list, and BuildGrid sizes
  // each of them by the level's column count.
  pm.cameras.push_back(&cam);
  LoadCatalogue(pm);
  auto& border = Picture(managerObj, "Border", "Light/art/border", kBorderOrder);
  // BuildGrid sets this sprite's size to the grid's; slicing, with the insets from RegisterLight,
  // keeps the corners unstretched.
  border.drawMode = SpriteDrawMode::Sliced;
  pm.borderSprite = &border;
  auto& hand = Picture(managerObj, "Hand", "", kHandOrder);
  hand.sprite = WithPivot("Light/art/hand", {0.37f, 0.93f});
  // Hidden until StartTutorial shows it, on level 0.
  hand.object().SetActive(false);
  pm.handTutorial = &hand.object();

  SceneObject& canvas = UiKit::Canvas(root, "LightUI", 10);
  auto& ui = canvas.AddComponent<UI::UIController>();
  ui.puzzle = &pm;
  pm.ui = &ui;
  BuildLightScreen(canvas, ui, pm);
}

void RegisterLight() {
  Sprites::SetBorder("Light/art/panel", 80, 80, 80, 80);
  Sprites::SetBorder("Light/art/border", 90, 90, 90, 90);
  Sprites::SetBorder("Light/art/pill", 56, 56, 56, 56);
  Templates::Register(kTemplatePath, BuildLight);
  // Statics outlive the object tree, so level, sound switch, counters and instance pointers are
  // put back here; PuzzleManager::Start reads the stored values again.
  StaticResets::Add("light", [] {
    PuzzleManager::ResetStatics();
    SoundManager::ResetInstance();
    UI::UIController::ResetInstance();
  });
}

}  // namespace Quorvale::Brenlow::Puzzle
