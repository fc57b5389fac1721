/*
 * Builds the whole game under one root object and registers that builder with the hub's templates.
 * BuildTrazel creates the managers, sound, board, pool, stroke and touch driver first, wires them
 * together with plain pointers, and then hands the controller and game manager to BuildTrazelUI
 * for the screens. Callbacks look up their singleton when they run, so a missing one is skipped.
 * ResetStatics clears what outlives the object tree.
 */
#include "games/dotpath/TrazelTemplate.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "games/dotpath/BGScaler.hpp"
#include "games/dotpath/Board.hpp"
#include "games/dotpath/GameManager.hpp"
#include "games/dotpath/Line.hpp"
#include "games/dotpath/Point.hpp"
#include "games/dotpath/PoolingSystem.hpp"
#include "games/dotpath/SoundManager.hpp"
#include "games/dotpath/TouchController.hpp"
#include "games/dotpath/UIController.hpp"
#include "games/dotpath/UIEvent.hpp"

namespace Trazel {
using namespace engine;

namespace {

constexpr int kDotOrder = 10;

SpriteRef Art(const std::string& name) { return Sprites::Load(kArt + name); }

// The fingertip is near the top left of the hand picture: the same texture with that pivot.
SpriteRef Finger() {
  static SpriteRef cached;
  SpriteRef base = Art("finger");
  // The copy is reused while the art still has the same texture; if the art comes back with
  // another texture, a new copy is made.
  if (cached && cached->texture == base->texture) return cached;
  // The pivot is changed on a copy, so the sprite that Art returned keeps its own.
  auto s = std::make_shared<Sprite>(*base);
  s->pivot = {0.3f, 0.95f};
  cached = s;
  return cached;
}

SceneObject& BuildDot(SceneObject& parent) {
  SceneObject& o = SceneObject::Create("Dot", parent);
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sprite = Art("dot_free");
  sr.sortingOrder = kDotOrder;
  o.AddComponent<CircleCollider2D>().SetRadius(0.45f);
  // The Point keeps its default value of 1, which marks a dot; BuildWall has to set -1 itself.
  o.AddComponent<Point>().sr = &sr;
  return o;
}

SceneObject& BuildWall(SceneObject& parent) {
  SceneObject& o = SceneObject::Create("Wall", parent);
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sprite = Art("wall");
  sr.sortingOrder = kDotOrder - 1;
  o.AddComponent<BoxCollider2D>().SetSize({0.9f, 0.9f});
  auto& p = o.AddComponent<Point>();
  p.sr = &sr;
  p.value = -1;
  return o;
}

BGScaler& ScreenBackground(SceneObject& root, const std::string& name, const std::string& art, int order) {
  SceneObject& o = SceneObject::Create(name, root);
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sprite = Art(art);
  sr.sortingOrder = order;
  auto& s = o.AddComponent<BGScaler>();
  // The scaler works on the renderer beside it, and the caller gets the scaler back to list it
  // with the board's backgrounds.
  s.sr = &sr;
  return s;
}

LineRenderer& Stroke(SceneObject& parent, const std::string& name, float width, Color color, int order) {
  auto& lr = SceneObject::Create(name, parent).AddComponent<LineRenderer>();
  lr.SetWidth(width);
  lr.SetColor(color);
  lr.style.numCornerVertices = 6;
  lr.style.numCapVertices = 6;
  lr.sortingOrder = order;
  return lr;
}

// A copy of the art at another scale: the demo works in local units of about a hundredth of a unit.
SpriteRef Scaled(const SpriteRef& base, float pixelsPerUnit) {
  // The sprite is copied because the play field uses the same art at its normal scale.
  auto s = std::make_shared<Sprite>(*base);
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

// The menu's picture of dots: 8 dots on a 3 x 3 grid in local units and the demo's line last.
SceneObject& BuildDemo(SceneObject& root, UIController& ui) {
  ui.demoFree = Scaled(Art("dot_free"), 1.4f);
  ui.demoVisited = Scaled(Art("dot_visited"), 1.4f);
  SceneObject& demo = SceneObject::Create("Demo", root);
  // At this scale a dot 80 local units from the centre lands 0.96 world units away. With 1.4
  // pixels per unit, a 140-pixel picture would span 100 local units, or 1.2 world units.
  demo.transform().SetLocalScale({0.012f, 0.012f, 1});
  demo.transform().SetPosition({0, 0.6f, 0});
  // The columns are -80, 3 and 80 and the rows -68, 0 and 68; the cell at 80, 68 is left empty,
  // which gives 8 dots.
  const float at[8][2] = {{-80, -68}, {-80, 0}, {3, 0}, {3, -68}, {-80, 68}, {3, 68}, {80, -68}, {80, 0}};
  for (int i = 0; i < 8; ++i) {
    SceneObject& d = SceneObject::Create("DemoDot" + std::to_string(i + 1), demo);
    d.transform().SetLocalPosition({at[i][0], at[i][1], 0});
    auto& sr = d.AddComponent<SpriteRenderer>();
    sr.sprite = ui.demoFree;
    // Dots at 41 cover the line at 40, and the finger at 43 covers both.
    sr.sortingOrder = 41;
  }
  SceneObject& finger = SceneObject::Create("DemoFinger", demo);
  auto& fsr = finger.AddComponent<SpriteRenderer>();
  fsr.sprite = Scaled(Finger(), 1.6f);
  fsr.sortingOrder = 43;
  ui.fingerPoint = &finger;
  auto& lr = Stroke(demo, "DemoLine", 0.24f, Color::Hex("#FF6A80"), 40);  // widths are world units
  // With local space the line's points use the same units as the dots' positions and follow the
  // demo's scale.
  lr.useWorldSpace = false;
  demo.SetActive(false);
  return demo;
}

}  // namespace

void BuildTrazel(SceneObject& root) {
  root.SetName("TRZ");

  SceneObject& managerObj = SceneObject::Create("GameManager", root);
  auto& gm = managerObj.AddComponent<GameManager>();
  gm.MusicOn = Art("icon_music_on");
  gm.MusicOff = Art("icon_music_off");

  SceneObject& soundObj = SceneObject::Create("Sound", root);
  auto& sfx = soundObj.AddComponent<AudioSource>();
  sfx.playOnAwake = false;
  auto& music = CreateSoundChannel(soundObj, "BackgroundMusic");
  music.loop = true;
  music.volume = 0.45f;
  auto& sm = soundObj.AddComponent<SoundManager>();
  sm.ads = &sfx;
  sm.backgroundAudioSource = &music;
  sm.musicSwitched = [] {
    if (GameManager* game = GameManager::Instance()) game->SetMusic();
  };

  // The world: two screen backgrounds, the board with its frame, the pools, the stroke and the hint.
  BGScaler& bg0 = ScreenBackground(root, "Background", "background", -30);
  BGScaler& bg1 = ScreenBackground(root, "BackgroundGlow", "background_glow", -29);
  SceneObject& boardObj = SceneObject::Create("Board", root);
  // A little above the middle: the bottom of the screen holds the buttons and the banner.
  boardObj.transform().SetPosition({0, 0.3f, 0});
  auto& board = boardObj.AddComponent<Board>();
  board.data.pointSprite = Art("dot_free");
  board.data.visitedSprite = Art("dot_visited");
  board.data.cannotMoveSprite = Art("dot_blocked");
  // The board's data holds the two builder functions, which the pool calls as prefabs to make its
  // objects.
  board.data.pointPrefab = BuildDot;
  board.data.wallPrefab = BuildWall;
  SceneObject& frame = SceneObject::Create("Frame", boardObj);
  auto& frameScaler = frame.AddComponent<BGScaler>();
  frameScaler.x = true;
  auto& frameSr = SceneObject::Create("FrameSprite", frame).AddComponent<SpriteRenderer>();
  frameSr.sprite = Art("frame");
  frameSr.sortingOrder = -20;
  // The scaler sits on the parent and the renderer on its child, so the link has to be set by
  // hand.
  frameScaler.sr = &frameSr;
  board.listBG = {&bg0, &bg1, &frameScaler};
  SceneObject::Create("Pool", root).AddComponent<PoolingSystem>();

  SceneObject& lineObj = SceneObject::Create("Line", root);
  auto& line = lineObj.AddComponent<Line>();
  line.lrHint = &Stroke(lineObj, "HintLine", 0.16f, Color::Hex("#FFE66B").WithAlpha(0.75f), kDotOrder - 3);
  line.lrMain = &Stroke(lineObj, "MainLine", 0.3f, Color::Hex("#FF6A80"), kDotOrder - 2);
  SceneObject& finger = SceneObject::Create("HintFinger", lineObj);
  auto& fingerSr = finger.AddComponent<SpriteRenderer>();
  fingerSr.sprite = Finger();
  fingerSr.sortingOrder = kDotOrder + 20;
  finger.transform().SetLocalScale({0.8f, 0.8f, 1});
  // The finger starts hidden and stays reachable through the line's pointer.
  finger.SetActive(false);
  line.fingerHand = &finger;
  line.board = &board;
  line.game = &gm;
  // The stroke's view follows each layout, and the interface opens the hint's coin offer.
  board.laidOut = [] {
    if (Line* l = Line::Instance()) l->LaidOut();
  };
  line.openHintOffer = [] {
    if (UIController* u = UIController::Instance()) u->OpenDialogUIStartAd();
  };

  SceneObject::Create("Touch", root).AddComponent<TouchController>();

  SceneObject& canvasHolder = SceneObject::Create("Interface", root);
  auto& ui = canvasHolder.AddComponent<UIController>();
  ui.board = &board;
  ui.line = &line;
  ui.game = &gm;
  // The manager and the controller point at each other, and both links are set before the screens
  // are built.
  gm.ui = &ui;
  ui.demo = &BuildDemo(root, ui);
  BuildTrazelUI(root, ui, gm);
}

void ResetStatics() {
  Board::ResetStatics();
  Line::ResetStatics();
  GameManager::ResetStatics();
  UIController::ResetStatics();
  PoolingSystem::ResetStatics();
  SoundManager::ResetStatics();
  // This counter is a plain static with no reset of its own, so it is set back here with the
  // singletons.
  Level::id = 0;
}

void RegisterTrazel() {
  // The dialogs draw this panel sliced, at heights from 640 to 1020; the border of 80 on each side
  // keeps the corners from stretching.
  Sprites::SetBorder(kArt + "panel", 80, 80, 80, 80);
  Templates::Register(kTemplatePath, BuildTrazel);
  StaticResets::Add("dotpath", ResetStatics);
}

}  // namespace Trazel
