/*
 * Builds the game's whole object tree in code: the sound channels, the canvas with its bars and
 * popups, then the manager with the board, the path line and the guiding hand. BuildNumberChain
 * runs the steps in an order where each part exists before another is given a pointer to it, so
 * the controller comes before the popups and the world before the controller's background. The
 * builders store those raw pointers in public fields of the controller and the manager, which is
 * how the two reach their widgets later. RegisterNumberPath hands this builder to the template
 * registry under kTemplatePath.
 */
#include "games/numberpath/CN_Template.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextRenderer.hpp"
#include "games/numberpath/CN_AnimationButton.hpp"
#include "games/numberpath/CN_Config.hpp"
#include "games/numberpath/CN_GameManager.hpp"
#include "games/numberpath/CN_HandTutorial.hpp"
#include "games/numberpath/CN_LevelSelectUI.hpp"
#include "games/numberpath/CN_Point.hpp"
#include "games/numberpath/CN_Pooling.hpp"
#include "games/numberpath/CN_PopupTutorial.hpp"
#include "games/numberpath/CN_SoundManager.hpp"
#include "games/numberpath/CN_UIController.hpp"
#include "games/numberpath/CN_WinPopup.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::ChainsNumber {
using namespace engine;

namespace {
const Color kInk = Color::Hex("#27325c");
// Higher orders draw over lower ones: the path line covers cells and walls, the numbers stay
// readable on top of the line, and the hand lies over them all. The gap from 1 to 5 to 10 leaves
// room for new layers.
constexpr int kCellOrder = 0, kWallOrder = 1, kLineOrder = 5, kNumberOrder = 10, kHandOrder = 50;

// The pool's factory, called with the pool's own object as parent. The wall mark and the number
// are child objects, and the cell's CN_Point gets pointers to their renderers, so a reused cell is
// changed through those fields and not rebuilt.
CN_Point& BuildCell(SceneObject& parent) {
  SceneObject& o = SceneObject::Create("Cell", parent);
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.SetSprite("numberschain/cell_empty");
  sr.sortingOrder = kCellOrder;
  // A circle inside the cell: a diagonal drag passes the corner between two cells without touching them.
  o.AddComponent<CircleCollider2D>().SetRadius(1.2f);
  auto& point = o.AddComponent<CN_Point>();
  point.spriteRenderer = &sr;
  SceneObject& wall = SceneObject::Create("Wall", o);
  auto& wallSr = wall.AddComponent<SpriteRenderer>();
  wallSr.SetSprite("numberschain/wall");
  wallSr.sortingOrder = kWallOrder;
  // A new cell starts without its wall mark; only the renderer is off, the child object stays
  // active.
  wallSr.enabled = false;
  point.lockedImage = &wallSr;
  SceneObject& number = SceneObject::Create("Number", o);
  number.transform().SetLocalPosition({0, -0.05f, 0});
  auto& text = number.AddComponent<TextRenderer>();
  // The same value as CN_Point::kNumberHeight, the height for one and two digits; a change to one
  // needs the other changed too.
  text.height = 1.35f;
  text.color = Color::White();
  text.outlineColor = Color(0.1f, 0.12f, 0.3f, 0.35f);
  text.sortingOrder = kNumberOrder;
  point.numberText = &text;
  return point;
}

// Fills the manager's scene pointers and its dataGame, so gm must already be a component on a live
// object. No cell is made here: the pool only receives the factory.
void BuildWorld(SceneObject& root, CN_GameManager& gm) {
  SceneObject& bg = SceneObject::Create("Background", root);
  auto& bgSr = bg.AddComponent<SpriteRenderer>();
  bgSr.sortingOrder = -20;
  gm.background = &bgSr;
  for (int i = 0; i < 3; ++i)
    gm.dataGame.listBackgrounds.push_back(Sprites::Load("numberschain/background_" + std::to_string(i)));
  // The list cannot be empty here, as the loop above has just added background_0 to background_2;
  // the first one shows until another is set.
  bgSr.sprite = gm.dataGame.listBackgrounds.front();
  gm.dataGame.boxCanPaint = Sprites::Load("numberschain/cell_empty");
  gm.dataGame.boxPainted = Sprites::Load("numberschain/cell_filled");
  // Two button skins are carried; the template's sprites are the "Dark" ones.
  for (const char* name : {"Dark", "Light"}) {
    // Dark takes the plain file names and Light adds a suffix: btn_undo for one, btn_undo_light
    // for the other.
    const std::string suffix = std::string(name) == "Dark" ? "" : "_light";
    // The braces fill the skin's sprites by position, so the order undo, hint, store, home, replay
    // has to match the order in which CN_Data::Skin declares them.
    CN_Data::Skin skin{
        name,
        {Sprites::Load("numberschain/btn_undo" + suffix), Sprites::Load("numberschain/btn_hint" + suffix),
         Sprites::Load("numberschain/btn_store" + suffix), Sprites::Load("numberschain/btn_home" + suffix),
         Sprites::Load("numberschain/btn_replay" + suffix)}};
    gm.dataGame.skins.push_back(std::move(skin));
  }

  SceneObject& board = SceneObject::Create("Board", root);
  gm.pooling = &board.AddComponent<CN_Pooling>();
  gm.pooling->pointPrefabs = BuildCell;

  SceneObject& lineObj = SceneObject::Create("Line", root);
  auto& line = lineObj.AddComponent<LineRenderer>();
  line.SetWidth(0.95f);
  line.SetColor(Color::Hex("#ffb02e"));
  line.style.numCornerVertices = 5;
  line.style.numCapVertices = 5;
  line.sortingOrder = kLineOrder;
  line.SetPositionCount(1);
  gm.line = &line;

  SceneObject& hand = SceneObject::Create("Hand", root);
  auto& handSr = hand.AddComponent<SpriteRenderer>();
  // The sprite is copied before its pivot moves, so the shift stays with this hand and the loaded
  // sprite keeps its own pivot. With the pivot at the fingertip, placing the hand at a point puts
  // the finger there, not the middle of the picture.
  auto handSprite = std::make_shared<Sprite>(*Sprites::Load("numberschain/hand"));
  handSprite->pivot = {0.3f, 0.92f};  // the fingertip
  handSr.sprite = handSprite;
  handSr.sortingOrder = kHandOrder;
  gm.handTutorial = &hand.AddComponent<CN_HandTutorial>();
  hand.SetActive(false);
}

// Lays out the two bars and the load error panel, and stores in ui the widgets that the controller
// changes later. Levels and Help are not stored, since SetSkin swaps the sprites of the other five
// buttons only.
void BuildInGame(SceneObject& canvas, CN_UIController& ui) {
  SceneObject& inGame = UiKit::Fill(canvas, "InGame");
  // The click handlers run long after this function returns, so they copy this pointer and hold no
  // reference to a local.
  CN_UIController* c = &ui;
  auto& bar = UiKit::Image(inGame, "TopBar", "numberschain/top_bar", {0.5f, 1}, {0, -100}, {1080, 200});
  bar.raycastTarget = true;  // a press on the bar is not a press on the board
  ui.topBar = &bar.rectTransform();
  SceneObject& top = bar.object();
  // Returns the button's Image and not the Button, because the controller keeps these pointers to
  // swap sprites. It relies on GameButton putting an Image on the same object.
  auto button = [&](SceneObject& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 pos,
                    std::function<void()> fn) -> Image& {
    return *GameButton(parent, name, sprite, anchor, pos, {140, 140}, std::move(fn)).object().GetComponent<Image>();
  };
  ui.homeBtn = &button(top, "Home", "numberschain/btn_home", {0.5f, 0.5f}, {-450, 0}, [c] { c->OnHomeClicked(); });
  button(top, "Levels", "numberschain/btn_levels", {0.5f, 0.5f}, {-295, 0}, [c] { c->OnOpenLevelUI(); });
  ui.storeBtn = &button(top, "Store", "numberschain/btn_store", {0.5f, 0.5f}, {295, 0}, [c] { c->OnStoreClicked(); });
  ui.replayBtn =
      &button(top, "Replay", "numberschain/btn_replay", {0.5f, 0.5f}, {450, 0}, [c] { c->OnReplayClicked(); });
  ui.pLevelText = &UiKit::Label(top, "LevelText", "LEVEL 1", 66, {0.5f, 0.5f}, {0, 26}, {420, 90});
  ui.pLevelText->outlineColor = Color(0.1f, 0.1f, 0.3f, 0.5f);
  ui.countNumberText =
      &UiKit::Label(top, "CountNumber", "MAX: 0", 40, {0.5f, 0.5f}, {0, -42}, {420, 60}, Color::Hex("#ffe28a"));

  SceneObject& bottom = UiKit::Rect(inGame, "BottomBar", {0.5f, 0}, {0, 240}, {1080, 150});
  ui.bottomBar = bottom.GetComponent<RectTransform>();
  ui.previousBtn = &button(bottom, "Undo", "numberschain/btn_undo", {0.5f, 0.5f}, {-440, 0},
                           [c] { c->OnPreviousMovementClicked(); });
  button(bottom, "Help", "numberschain/btn_help", {0.5f, 0.5f}, {-285, 0}, [c] { c->ShowTutorial(); });
  auto& pill = UiKit::Image(bottom, "MovesPill", "numberschain/pill", {0.5f, 0.5f}, {0, 0}, {250, 110});
  UiKit::Label(pill.object(), "MovesCaption", "MOVES", 30, {0.5f, 0.5f}, {0, 26}, {220, 40}, Color::Hex("#c9d3ff"));
  ui.pMovementText = &UiKit::Label(pill.object(), "Moves", "0", 52, {0.5f, 0.5f}, {0, -14}, {220, 64});
  ui.hintBtn = &button(bottom, "Hint", "numberschain/btn_hint", {0.5f, 0.5f}, {440, 0}, [c] { c->OnHintClicked(); });
  // The count badge and the ad icon share one corner of the hint button, both at {50, 50}.
  // UpdateHint shows one and hides the other, so the icon starts hidden to go with the visible
  // badge.
  SceneObject& hint = ui.hintBtn->object();
  auto& badge = UiKit::Image(hint, "HintNumber", "numberschain/badge", {0.5f, 0.5f}, {50, 50}, {70, 70});
  ui.pHintNumber = &badge.object();
  ui.pHintText = &UiKit::Label(badge.object(), "HintCount", "5", 40, {0.5f, 0.5f}, {0, 2}, {70, 60});
  ui.pIconAdHint = &UiKit::Image(hint, "AdIcon", "numberschain/icon_ad", {0.5f, 0.5f}, {50, 50}, {76, 60}).object();
  ui.pIconAdHint->SetActive(false);

  auto& error = UiKit::Image(inGame, "LoadError", "numberschain/pill", {0.5f, 0.5f}, {0, 60}, {900, 260});
  ui.loadErrorText = &UiKit::Label(error.object(), "LoadErrorText", "", 46, {0.5f, 0.5f}, {0, 0}, {820, 220});
  ui.loadError = &error.object();
  ui.loadError->SetActive(false);
}
}  // namespace

Button& GameButton(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 pos,
                   Vec2 size, std::function<void()> onClick) {
  return UiKit::Button<CN_AnimationButton>(parent, name, sprite, anchor, pos, size, std::move(onClick));
}

// The caption's width follows the button, less 60 units: on a button 560 wide it is 500. The
// object must carry a RectTransform with its size already set.
void Caption(SceneObject& on, const std::string& text, int size) {
  auto& label = UiKit::Label(on, "Text", text, size, {0.5f, 0.5f}, {0, 6},
                             {on.GetComponent<RectTransform>()->sizeDelta.x - 60, 110});
  label.outlineColor = Color(0, 0, 0, 0.3f);
}

void BuildNumberChain(SceneObject& root) {
  root.SetName("NUMBERCHAIN");
  SceneObject& sound = SceneObject::Create("Sound", root);
  auto& sm = sound.AddComponent<CN_SoundManager>();
  auto& sfx = CreateSoundChannel(sound, "SFX");
  auto& bgm = CreateSoundChannel(sound, "BG");
  sm.sfx = &sfx;
  sm.Bg = &bgm;

  SceneObject& canvas = UiKit::Canvas(root, "NumberChainUI", 10);
  auto& ui = canvas.AddComponent<CN_UIController>();
  BuildInGame(canvas, ui);
  ui.win = &BuildWinPopup(canvas);
  ui.tutorial = &BuildTutorialPopup(canvas);
  ui.levelselect = &BuildLevelSelect(canvas, ui);
  ui.ratebox = &GM_Rate::Build(canvas);
  // The flash covers the whole canvas, so it starts fully transparent and takes no touches;
  // otherwise it would catch presses meant for the buttons beneath. SplashScreen raises its alpha
  // and fades it back to 0.
  auto& splash = UiKit::FillImage(canvas, "Splash", "", Color(1, 1, 1, 0));
  splash.raycastTarget = false;
  ui.splashScreen = &splash;

  SceneObject& managerObj = SceneObject::Create("GameManager", root);
  auto& gm = managerObj.AddComponent<CN_GameManager>();
  gm.ui = &ui;
  BuildWorld(root, gm);
  // This has to follow BuildWorld, which creates the background renderer and stores it in gm.
  ui.backgroundImage = gm.background;
  (void)kInk;
}

void RegisterNumberPath() {
  // The border must be known for the popups' sliced panels: the outer 80 units on each side keep
  // their shape while the middle stretches.
  Sprites::SetBorder("numberschain/panel", 80, 80, 80, 80);
  Templates::Register(kTemplatePath, BuildNumberChain);
  StaticResets::Add("numberpath", [] { CN_GameManager::ResetStatics(); });
}

}  // namespace Quorvale::ChainsNumber
