/*
 * Builds the whole triple-tile scene in code and registers the builder under the template's path.
 * BuildTesselot makes the canvas, the pool and the sound manager, then lets one helper per screen
 * area add its elements and store pointers to them in the UIController. The board comes last and
 * is joined to the tray and the controller through pointers and callbacks. BuildTile and
 * BuildEffect serve a second purpose as the pool's factories, so they also run during play,
 * whenever the pool has nothing to reuse.
 */
#include "games/tripletile/TesselotTemplate.hpp"

#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Templates.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/BackKey.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/tripletile/Board.hpp"
#include "games/tripletile/GoalTarget.hpp"
#include "games/tripletile/MergeEffect.hpp"
#include "games/tripletile/PoolingSystem.hpp"
#include "games/tripletile/Popup.hpp"
#include "games/tripletile/SoundManager.hpp"
#include "games/tripletile/TS_AnimationBtn.hpp"
#include "games/tripletile/Tile.hpp"
#include "games/tripletile/UIController.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::Tesselot {
using namespace engine;

namespace {
const Color kInk = Color::Hex("#3b2a5c");
const Color kCream = Color::Hex("#fff6e0");
// A tile's place on the board before its scale, and a slot of the tray.
constexpr float kTileUnit = 100.f;

// Naming TS_AnimationBtn as the button's feedback type gives every button made here the game's
// click sound and no press scale.
Button& GameButton(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 pos,
                   Vec2 size, std::function<void()> onClick) {
  return UiKit::Button<TS_AnimationBtn>(parent, name, sprite, anchor, pos, size, std::move(onClick));
}

// Fits the label to its host's sizeDelta less a margin, so a button of 380 by 140 gets a text box
// of 340 by 120. The host must already have a RectTransform with its size set.
Text& Caption(SceneObject& on, const std::string& text, int size, Vec2 pos = {0, 6}) {
  Vec2 s = on.GetComponent<RectTransform>()->sizeDelta;
  auto& label = UiKit::Label(on, "Text", text, size, {0.5f, 0.5f}, pos, {s.x - 40, s.y - 20});
  label.outlineColor = Color(0, 0, 0, 0.35f);
  return label;
}

Tile& BuildTile(SceneObject& parent) {
  SceneObject& o = SceneObject::Create("Tile", parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.sizeDelta = {100, 112};
  auto& face = o.AddComponent<Image>();
  face.SetSprite("tripletile/tile_face");
  // The face alone takes touches. The picture on top lets them through, so a tap in the middle of
  // the tile still reaches the Tile on this object.
  face.raycastTarget = true;
  auto& tile = o.AddComponent<Tile>();
  tile.rectTransform = &rt;
  tile.tileSr = &face;
  // Picture 0 only fills the place until Tile::Init sets the sprite for the tile's kind.
  auto& pic = UiKit::Image(o, "Picture", "TileResources/0", {0.5f, 0.5f}, {0, 6}, {78, 78});
  pic.raycastTarget = false;
  tile.pictureSr = &pic;
  return tile;
}

// The style picks the spark's sprite from a table of three, so it must be 0, 1 or 2. The parts
// list holds the ring first and then the eight sparks, nine in all.
MergeEffect& BuildEffect(SceneObject& parent, int style) {
  static const char* kSpark[3] = {"tripletile/spark_star", "tripletile/spark_dot", "tripletile/spark_heart"};
  SceneObject& o = UiKit::Rect(parent, "MergeEffect" + std::to_string(style), {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& e = o.AddComponent<MergeEffect>();
  e.rect = o.GetComponent<RectTransform>();
  auto& ring = UiKit::Image(o, "Ring", "tripletile/ring", {0.5f, 0.5f}, {0, 0}, {140, 140});
  ring.raycastTarget = false;
  e.parts.push_back(&ring);
  for (int i = 0; i < 8; ++i) {
    auto& spark = UiKit::Image(o, "Spark" + std::to_string(i), kSpark[style], {0.5f, 0.5f}, {0, 0}, {36, 36});
    spark.raycastTarget = false;
    e.parts.push_back(&spark);
  }
  return e;
}

// The game's popup button: its swell and click, and its caption when it has one.
Button& PopupButton(SceneObject& panel, const UiKit::PopupButton& b, std::function<void()> onClick) {
  Button& button = GameButton(panel, b.name, b.sprite, b.anchor, b.pos, b.size, std::move(onClick));
  if (!b.caption.empty()) Caption(button.object(), b.caption, 58);
  return button;
}

// The body label is named "Message" and the button "OK"; BuildMessages looks both up by these
// names, so they must change together.
Popup& MessagePopup(SceneObject& canvas, const std::string& name, const std::string& title, const std::string& text) {
  auto parts = UiKit::MessagePopup<Popup>(
      canvas,
      {.name = name,
       .dim = Color(0, 0, 0, 0.55f),
       .sprite = "tripletile/panel",
       .size = {860, 620},
       .panelTakesTouches = true,
       .title = UiKit::PopupLabel{"Title", title, 66, {0.5f, 1}, {0, -100}, {760, 100}, kInk},
       .body = UiKit::PopupLabel{"Message", text, 46, {0.5f, 0.5f}, {0, 20}, {760, 200}, kInk}},
      {{{"OK", "tripletile/btn_green", "OK", {0.5f, 0}, {0, 110}, {380, 140}}, [](Popup& p) { p.Close(); }}},
      PopupButton);
  // The popup slides whatever content points to. Without it, OnShow would only switch the object
  // on and Close would switch it off with no movement.
  parts.popup.content = &parts.panel.rectTransform();
  return parts.popup;
}

// The top bar: home, the level, replay; the progress bar under it.
void BuildTopBar(SceneObject& canvas, UIController& ui) {
  // The buttons keep a plain pointer to the controller. It sits on the canvas, which is also their
  // ancestor, so they belong to the same tree.
  UIController* u = &ui;
  auto& top = UiKit::Image(canvas, "TopBar", "tripletile/top_bar", {0.5f, 1}, {0, -120}, {1080, 240});
  SceneObject& t = top.object();
  GameButton(t, "BtnHome", "tripletile/btn_home", {0, 0.5f}, {110, 0}, {150, 150}, [u] { u->Home(); });
  GameButton(t, "BtnReplay", "tripletile/btn_replay", {1, 0.5f}, {-110, 0}, {150, 150}, [u] { u->ResetGame(); });
  ui.levelName = &UiKit::Label(t, "LevelName", "LEVEL 001", 76, {0.5f, 0.5f}, {0, 24}, {560, 100}, kCream);
  ui.levelName->outlineColor = Color(0.2f, 0.1f, 0.35f, 0.7f);
  auto& barBg = UiKit::Image(t, "Bar", "tripletile/bar_bg", {0.5f, 0.5f}, {0, -58}, {560, 48});
  barBg.type = Image::Type::Sliced;
  // The fill starts with no width, 15 in from the bar's left edge. UIController::UpdateFilled
  // widens it to at most 530, which leaves 15 on the right of the 560 wide bar as well. A change
  // of either size needs a change there.
  auto& fill = UiKit::Image(barBg.object(), "Filled", "tripletile/bar_fill", {0, 0.5f}, {15, 0}, {0, 28});
  fill.type = Image::Type::Sliced;
  // With the pivot on the left edge, a change of width moves only the right end.
  fill.rectTransform().pivot = {0, 0.5f};
  ui.filled = &fill.rectTransform();
}

// The stacks' area, with the tiles' parent and the guide hand inside it: what the board is given.
struct BoardArea {
  Image* area;
  RectTransform* tiles;
  RectTransform* hand;
};
BoardArea BuildBoardArea(SceneObject& canvas) {
  auto& area = UiKit::Image(canvas, "BoardArea", "tripletile/board_area", {0.5f, 0.5f}, {0, 160}, {1000, 1080});
  area.type = Image::Type::Sliced;
  area.raycastTarget = false;
  // The tiles' parent has the same centre and size as the area, so a position counted from the
  // middle means the same in both.
  SceneObject& tiles = UiKit::Rect(area.object(), "Tiles", {0.5f, 0.5f}, {0, 0}, {1000, 1080});
  auto& hand = UiKit::Image(tiles, "Hand", "tripletile/hand", {0.5f, 0.5f}, {0, 0}, {130, 150});
  hand.raycastTarget = false;  // the hand takes no touches
  // The hand's position refers to this point of its picture, a quarter across and nine tenths up,
  // rather than to its middle.
  hand.rectTransform().pivot = {0.25f, 0.9f};
  return {&area, tiles.GetComponent<RectTransform>(), &hand.rectTransform()};
}

// The tray: a place for each slot it can have, slot 0 on the left, a tile's width apart.
GoalTarget& BuildTray(SceneObject& canvas) {
  // The width follows from the largest number of slots, not from those open at the start. With
  // eight places, for example, the tray is 880 wide, slot 0 is centred at -350 and the last slot
  // at 350.
  constexpr float kPlaces = static_cast<float>(TripleGame::kMaxSlots);
  const Vec2 size{kPlaces * kTileUnit + 80, 170};
  auto& trayBg = UiKit::Image(canvas, "TrayBg", "tripletile/tray", {0.5f, 0}, {0, 470}, size);
  trayBg.type = Image::Type::Sliced;
  // The tray is a separate object laid over its background with the same anchor, place and size,
  // so what it holds is not a child of the sliced image.
  SceneObject& trayObj = UiKit::Rect(canvas, "Tray", {0.5f, 0}, {0, 470}, size);
  auto& tray = trayObj.AddComponent<GoalTarget>();
  SceneObject& start =
      UiKit::Rect(trayObj, "StartPos", {0.5f, 0.5f}, {-(kPlaces - 1) * kTileUnit / 2, 4}, {kTileUnit, kTileUnit});
  tray.startPos = start.GetComponent<RectTransform>();
  return tray;
}

// The aids. Undo, one more slot, skip the level.
void BuildAids(SceneObject& canvas, UIController& ui, GoalTarget& tray) {
  // Undo and skip go through the controller, while the extra slot is asked of the tray itself.
  UIController* u = &ui;
  GoalTarget* tr = &tray;
  SceneObject& aids = UiKit::Rect(canvas, "Aids", {0.5f, 0}, {0, 270}, {1000, 200});
  auto& undo = GameButton(aids, "BtnUndo", "tripletile/btn_undo", {0.5f, 0.5f}, {-300, 0}, {190, 190},
                          [u] { u->PutbackButton(); });
  // CheckPutbackButton tints this image to show whether an undo is possible.
  ui.putbackImg = undo.object().GetComponent<Image>();
  auto& badge = UiKit::Image(undo.object(), "Badge", "tripletile/badge", {1, 1}, {-20, -20}, {80, 80});
  // The "3" agrees with the count that SetLevelName sets for each level; it is replaced by "Ad"
  // when the free undos are spent.
  ui.putbackText = &UiKit::Label(badge.object(), "Count", "3", 44, {0.5f, 0.5f}, {0, 2}, {80, 70});
  auto& add = GameButton(aids, "BtnAddSlot", "tripletile/btn_addslot", {0.5f, 0.5f}, {0, 0}, {190, 190},
                         [tr] { tr->AddNewSlot(); });
  UiKit::Image(add.object(), "Video", "tripletile/icon_video", {1, 1}, {-20, -20}, {80, 80});
  // The tray is given its own button as well, so it can reach it without the controller.
  tray.AddNewSlotBtn = &add.object();
  auto& skip =
      GameButton(aids, "BtnSkip", "tripletile/btn_skip", {0.5f, 0.5f}, {300, 0}, {190, 190}, [u] { u->NextLevel(); });
  UiKit::Image(skip.object(), "Video", "tripletile/icon_video", {1, 1}, {-20, -20}, {80, 80});
}

// The end screens: the win banner and the lose panel with its revive.
void BuildWin(SceneObject& canvas, UIController& ui) {
  SceneObject& winObj = UiKit::Fill(canvas, "Win");
  UiKit::Dim(winObj, "Dim", 0.6f);
  auto& win = winObj.AddComponent<WinComponent>();
  // Made before the banner, so it comes earlier among the siblings and the banner is drawn over
  // it.
  auto& winEffect = BuildEffect(winObj, 0);
  // The burst is centred 170 above the banner's rest, at 150 + 170 = 320, near the trophy's place
  // at 300.
  winEffect.rect->anchoredPosition = {0, WinComponent::kBannerY + 170};
  winEffect.transform().SetLocalScale(3.f);
  win.winEffect = &winEffect;
  // Built at its resting place; WinComponent::OnShow lifts it to 1000 and slides it back to the
  // same constant.
  auto& banner =
      UiKit::Image(winObj, "Banner", "tripletile/panel", {0.5f, 0.5f}, {0, WinComponent::kBannerY}, {900, 900});
  banner.type = Image::Type::Sliced;
  banner.raycastTarget = true;
  win.banner = &banner.rectTransform();
  auto& ribbon = UiKit::Image(banner.object(), "Ribbon", "tripletile/ribbon", {0.5f, 1}, {0, 0}, {860, 200});
  UiKit::Label(ribbon.object(), "Title", "WELL DONE!", 76, {0.5f, 0.5f}, {0, 14}, {700, 110}).outlineColor =
      Color(0.45f, 0.1f, 0.2f, 0.6f);
  UiKit::Image(banner.object(), "Trophy", "tripletile/trophy", {0.5f, 0.5f}, {0, 150}, {300, 300});
  win.levelText = &UiKit::Label(banner.object(), "WinLevel", "LEVEL 001", 58, {0.5f, 0.5f}, {0, -140}, {600, 90}, kInk);
  WinComponent* w = &win;
  auto& next = GameButton(banner.object(), "WinNext", "tripletile/btn_green", {0.5f, 0}, {0, 100}, {480, 150},
                          [w] { w->NextPlay(); });
  Caption(next.object(), "NEXT", 64);
  // OnShow shrinks this object to nothing and lets it grow later, caption included, since the
  // caption is its child.
  win.buttonNextPlay = &next.object();
  // Closed only after all its parts are in place; ShowWin opens it through the controller's
  // pointer.
  winObj.SetActive(false);
  ui.winUI = &win;
}

// Builds the lose screen closed, like the win screen. Its two ways on are the revive, which waits
// for a reward, and the replay, which starts the level again at once.
void BuildLose(SceneObject& canvas, UIController& ui) {
  SceneObject& loseObj = UiKit::Fill(canvas, "Lose");
  UiKit::Dim(loseObj, "Dim", 0.6f);
  auto& lose = loseObj.AddComponent<LoseComponent>();
  // As tall as its ribbon, message and two buttons need: no wide gap under the ribbon.
  auto& content = UiKit::Image(loseObj, "Content", "tripletile/panel", {0.5f, 0.5f}, {0, 0}, {900, 820});
  content.type = Image::Type::Sliced;
  content.raycastTarget = true;
  lose.content = &content.rectTransform();
  auto& loseRibbon = UiKit::Image(content.object(), "Ribbon", "tripletile/ribbon_gray", {0.5f, 1}, {0, 0}, {860, 200});
  UiKit::Label(loseRibbon.object(), "Title", "TRAY FULL", 76, {0.5f, 0.5f}, {0, 14}, {700, 110}).outlineColor =
      Color(0.1f, 0.1f, 0.2f, 0.6f);
  UiKit::Label(content.object(), "Message", "No three alike fit.\nWatch a video for one more slot?", 48, {0.5f, 0.5f},
               {0, 170}, {780, 200}, kInk);
  LoseComponent* l = &lose;
  // The two buttons are stacked from the panel's bottom edge, with centres at 290 and 100. Their
  // heights of 160 and 150 leave a gap of 35 between them.
  auto& revive = GameButton(content.object(), "LoseRevive", "tripletile/btn_orange", {0.5f, 0}, {0, 290}, {560, 160},
                            [l] { l->Revive(); });
  Caption(revive.object(), "+1 SLOT", 60, {30, 6});
  UiKit::Image(revive.object(), "Video", "tripletile/icon_video", {0, 0.5f}, {80, 6}, {90, 90});
  // OnShow hides this button when the rules allow no further slot, and replay is then the only way
  // on.
  lose.revive = &revive.object();
  auto& replay = GameButton(content.object(), "LoseReplay", "tripletile/btn_green", {0.5f, 0}, {0, 100}, {560, 150},
                            [l] { l->Replay(); });
  Caption(replay.object(), "REPLAY", 60);
  engine::BackKey::SetRole(replay, engine::ButtonRole::NoThanks);  // again, without the video's slot
  loseObj.SetActive(false);
  ui.loseUI = &lose;
}

// The messages: no video, no undo, and a level that could not be read, with its way on.
void BuildMessages(SceneObject& canvas, UIController& ui) {
  UIController* u = &ui;
  ui.noads = &MessagePopup(canvas, "NoAds", "No video yet", "There is no video to watch right now.\nTry again soon.");
  ui.cannotbackthismovment =
      &MessagePopup(canvas, "CannotUndo", "Cannot undo", "That tile has already left\nwith its three alike.");
  // The text is left empty here because ShowLevelError writes it just before the popup opens.
  Popup& levelError = MessagePopup(canvas, "LevelError", "Level unavailable", "");
  ui.levelError = &levelError;
  // Both the "Message" object and its Text must exist, as neither lookup is checked.
  ui.levelErrorText = levelError.content->object().transform().Find("Message")->object().GetComponent<Text>();
  SceneObject& lp = levelError.content->object();
  // OK would only close the notice and leave the player on a level that cannot be played, so skip
  // and home take its place.
  if (Transform* ok = lp.transform().Find("OK")) ok->object().SetActive(false);
  // This skip goes straight to the board without a rewarded video, unlike the skip button among
  // the aids.
  auto& skipBad = GameButton(lp, "ErrorSkip", "tripletile/btn_orange", {0.5f, 0}, {-200, 110}, {340, 140}, [u] {
    if (u->levelError) u->levelError->Close();
    if (u->board) u->board->NextLevel();
  });
  Caption(skipBad.object(), "SKIP", 56);
  auto& homeBad =
      GameButton(lp, "ErrorHome", "tripletile/btn_green", {0.5f, 0}, {200, 110}, {340, 140}, [u] { u->Home(); });
  Caption(homeBad.object(), "HOME", 56);
}

// Builds the scene under the given root. The order matters in two ways: later children of the
// canvas are drawn over earlier ones, and each pointer handed on must already have its target.
void BuildTesselot(SceneObject& root) {
  root.SetName("TesselotGame");
  SceneObject& canvas = UiKit::Canvas(root, "TesselotCanvas", 5);
  UiKit::FillImage(canvas, "Background", "tripletile/background");

  SceneObject& gameObj = SceneObject::Create("Board", root);
  auto& pool = SceneObject::Create("Pool", root).AddComponent<PoolingSystem>();
  // Both factories must be set before the first GetNewTile or GetEffect that has to build
  // something, since the pool calls them unchecked.
  pool.tilePrefab = BuildTile;
  pool.effects = BuildEffect;
  auto& sound = SceneObject::Create("SoundManager", root).AddComponent<SoundManager>();
  (void)sound;
  auto& ui = canvas.AddComponent<UIController>();

  BuildTopBar(canvas, ui);
  const BoardArea area = BuildBoardArea(canvas);
  GoalTarget& tray = BuildTray(canvas);
  BuildAids(canvas, ui, tray);
  // The end screens and messages follow the board, tray and aids, so they cover them when open.
  BuildWin(canvas, ui);
  BuildLose(canvas, ui);
  BuildMessages(canvas, ui);
  ui.ratebox = &GM_Rate::Build(canvas);

  auto& b = gameObj.AddComponent<Board>();
  b.sizeOfUnit = kTileUnit;
  b.board = area.area;
  b.parent = area.tiles;
  b.handTutorial = area.hand;
  b.goalPanel = &tray;
  tray.slotPitch = kTileUnit;
  // The tray reads the rules' state from the board's own game and holds no copy, so both see the
  // same slots.
  tray.game = &b.game();
  // The callbacks hold a Ref to the board, so a call that comes after the board is gone does
  // nothing.
  tray.onTripleLeft = [board = Ref<Board>(&b)] {
    if (board) board->OnTripleLeft();
  };
  // Reports whether the slot was added; with no board left the answer is false.
  tray.addSlot = [board = Ref<Board>(&b)] { return board && board->AddSlot(); };
  ui.board = &b;
  // One merge effect of each style waits in the tray, closed, from the start: the warm-up makes its
  // sparks ready, and the last match (the one that wins) makes no picture.
  for (int style = 0; style < 3; ++style) {
    MergeEffect& e = BuildEffect(tray.object(), style);
    // Being inactive, the effect counts as idle, so GetEffect hands it out before it builds
    // another of that style.
    e.object().SetActive(false);
    pool.effectPool[style].push_back(&e);
  }
}
}  // namespace

// Runs before the scene exists: it sets up the sprites, adds the reset of the board's statics and
// stores the builder. The path must equal the one in the game's declaration, or the hub would ask
// for a template that is not there.
void RegisterTesselot() {
  // These sprites are stretched as sliced images. The border of 40 on each side keeps their
  // corners at a fixed shape while only the middle grows.
  for (const char* s :
       {"tripletile/panel", "tripletile/tray", "tripletile/board_area", "tripletile/bar_bg", "tripletile/bar_fill"})
    Sprites::SetBorder(s, 40, 40, 40, 40);
  engine::StaticResets::Add("tripletile", [] { Board::ResetStatics(); });
  Templates::Register(kTemplatePath, BuildTesselot);
}

}  // namespace Quorvale::Tesselot
