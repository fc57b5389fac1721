/*
 * Builds the whole object tree of the game in code and registers the builder as a template.
 * BuildRollBall makes the sound objects, then the canvas with its controller and screens, then the
 * manager with its tile factories, and last the world. The helpers store pointers to what they
 * make in the controller, the win panel or the manager, which is how those components find their
 * parts later. Buttons call back into the controller or the panel through captured raw pointers.
 * The pause, win and error screens are built once and start inactive.
 */
#include "games/rollball/RB_Template.hpp"

#include <memory>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/BackKey.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/rollball/RB_Animation.hpp"
#include "games/rollball/RB_Config.hpp"
#include "games/rollball/RB_GameManager.hpp"
#include "games/rollball/RB_SoundManager.hpp"
#include "games/rollball/RB_TilePrefabs.hpp"
#include "games/rollball/RB_Tutorial.hpp"
#include "games/rollball/RB_UIController.hpp"
#include "games/rollball/RB_Win.hpp"
#include "games/rollball/ResolutionMatch.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::RollBall {
using namespace engine;

namespace {
const Color kInk = Color::Hex("#4a2c12");
const Color kCream = Color::Hex("#fff4dc");
// Doors draw above falling tiles, which use orders 5 and 6, and below the tutorial hand.
constexpr int kDoorOrder = 30;
constexpr int kHandOrder = 50;

// Makes the game's buttons in one place, so they share RB_Animation as their press behaviour.
Button& GameButton(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 pos,
                   Vec2 size, std::function<void()> onClick) {
  return UiKit::Button<RB_Animation>(parent, name, sprite, anchor, pos, size, std::move(onClick));
}

// Centres an outlined text on a button. The width is the button's own less 40, so a 560 wide
// button gets a 520 wide caption. The object must have a RectTransform, since it is read without a
// check.
Text& Caption(SceneObject& on, const std::string& text, int size, Vec2 pos = {0, 4}) {
  auto& label = UiKit::Label(on, "Text", text, size, {0.5f, 0.5f}, pos,
                             {on.GetComponent<RectTransform>()->sizeDelta.x - 40, 110});
  label.outlineColor = Color(0.25f, 0.12f, 0.02f, 0.6f);
  return label;
}

// Makes the parts that live in the scene rather than on the canvas. Both gm and ui must exist
// already, because the hand is stored in one and the doors in the other.
void BuildWorld(SceneObject& root, RB_GameManager& gm, RB_UIController& ui) {
  auto& bg = SceneObject::Create("Background", root).AddComponent<SpriteRenderer>();
  bg.SetSprite("rollball/background");
  bg.sortingOrder = -20;
  // The doors close over the board between levels and while paused; open, they wait off screen.
  SceneObject& doors = SceneObject::Create("Doors", root);
  for (int side = 0; side < 2; ++side) {
    SceneObject& door = SceneObject::Create(side == 0 ? "WindowLeft" : "WindowRight", doors);
    auto& sr = door.AddComponent<SpriteRenderer>();
    sr.SetSprite("rollball/door");
    sr.sortingOrder = kDoorOrder;
    const float sx = side == 0 ? -1.f : 1.f;
    // Both doors use the same art; a scale of -1 mirrors it for the left one.
    door.transform().SetLocalScale(Vec3{sx, 1, 1});
    // The doors start open, at equal distances from the centre: if kOpenFactor were 6, the left
    // would stand at x -6 and the right at x 6.
    door.transform().SetLocalPosition({RB_UIController::kOpenFactor * sx, 0, 0});
    auto& box = door.AddComponent<BoxCollider2D>();
    // The collider takes the art's size; the fixed size stands in when the sprite did not load.
    box.SetSize(sr.sprite ? sr.sprite->worldSize() : Vec2{5.04f, 13.f});
    (side == 0 ? ui.windowLeft : ui.windowRight) = &door.transform();
  }
  SceneObject& hand = SceneObject::Create("Hand", root);
  SceneObject& handArt = SceneObject::Create("HandArt", hand);
  // The art is a child with its own offset, so code that places Hand need not know about the
  // shift.
  handArt.transform().SetLocalPosition({0.5f, 0.5f, 0});
  auto& handSr = handArt.AddComponent<SpriteRenderer>();
  // Drawn from the fingertip, which points at the tile's centre.
  auto handSprite = std::make_shared<Sprite>(*Sprites::Load("rollball/hand"));
  // The pivot is set on the copy made above, so the sprite that Load returned keeps its own.
  handSprite->pivot = {0.32f, 0.96f};
  handSr.sprite = handSprite;
  handSr.sortingOrder = kHandOrder;
  // Hidden until a tutorial step shows it; the manager hides it again after the last step.
  hand.SetActive(false);
  gm.handTutorial = &hand;
}

// Lays out the bars, labels and buttons seen during play. Anchors with y 1 hang from the top edge
// and those with y 0 from the bottom, so the two bars stay at their edges when the screen height
// changes.
void BuildScreen(SceneObject& canvas, RB_UIController& ui) {
  SceneObject& screen = UiKit::Fill(canvas, "GameScreen");
  // The click handlers capture this pointer by value. The controller sits on the canvas that also
  // holds the buttons, so both belong to the same object tree.
  RB_UIController* c = &ui;
  auto& topBar = UiKit::Image(screen, "TopBar", "rollball/ui/bar", {0.5f, 1}, {0, -120}, {1080, 240});
  // The bar is decoration: with raycasts off, a press on its bare parts does not count as a press
  // on the UI.
  topBar.raycastTarget = false;
  ui.topBar = &topBar.rectTransform();
  GameButton(screen, "Home", "rollball/ui/btn_home", {0.5f, 1}, {-440, -120}, {150, 150}, [c] { c->Home(); });
  GameButton(screen, "Help", "rollball/ui/btn_help", {0.5f, 1}, {270, -120}, {150, 150}, [c] { c->OpenTutorial(); });
  GameButton(screen, "Pause", "rollball/ui/btn_pause", {0.5f, 1}, {440, -120}, {150, 150}, [c] { c->OpenPause(); });
  ui.nameLevel = &UiKit::Label(screen, "NameLevel", "LEVEL 1", 72, {0.5f, 1}, {-40, -92}, {420, 100}, kCream);
  ui.nameLevel->outlineColor = Color(0.3f, 0.15f, 0.02f, 0.7f);
  UiKit::Label(screen, "MovesCaption", "MOVES", 40, {0.5f, 1}, {-90, -178}, {200, 60}, Color::Hex("#ffd98a"));
  ui.movementCount = &UiKit::Label(screen, "MovementCount", "0", 48, {0.5f, 1}, {40, -178}, {120, 60}, kCream);

  auto& bottomBar = UiKit::Image(screen, "BottomBar", "rollball/ui/bar", {0.5f, 0}, {0, 250}, {1080, 200});
  // Off for the same reason as on the top bar.
  bottomBar.raycastTarget = false;
  ui.bottomBar = &bottomBar.rectTransform();
  auto& back =
      GameButton(screen, "Back", "rollball/ui/btn_round_blue", {0.5f, 0}, {-420, 250}, {150, 150}, [c] { c->Back(); });
  engine::BackKey::SetRole(back, engine::ButtonRole::None);  // the level before, not a way out
  UiKit::Image(back.object(), "Icon", "rollball/ui/icon_back", {0.5f, 0.5f}, {0, 4}, {84, 84});
  auto& undo = GameButton(screen, "Undo", "rollball/ui/btn_round_blue", {0.5f, 0}, {-230, 250}, {150, 150},
                          [c] { c->PreviousMovement(); });
  UiKit::Image(undo.object(), "Icon", "rollball/ui/icon_undo", {0.5f, 0.5f}, {0, 4}, {84, 84});
  auto& skip =
      GameButton(screen, "Skip", "rollball/ui/btn_wide_orange", {0.5f, 0}, {290, 250}, {380, 150}, [c] { c->Next(); });
  // Shifted 40 to the right to leave room for the video icon at the button's left edge.
  Caption(skip.object(), "Skip", 60, {40, 6});
  UiKit::Image(skip.object(), "Video", "rollball/ui/icon_video", {0, 0.5f}, {80, 6}, {84, 84});
}

// Builds the dimmed pause screen with its one button. The controller gets both the screen and the
// button's transform.
void BuildPause(SceneObject& canvas, RB_UIController& ui) {
  SceneObject& pause = UiKit::Fill(canvas, "PauseScreen");
  UiKit::Dim(pause, "Dim", 0.35f);
  UiKit::Label(pause, "Title", "PAUSED", 110, {0.5f, 0.5f}, {0, 260}, {800, 160}, kCream).outlineColor =
      Color(0.3f, 0.15f, 0.02f, 0.8f);
  RB_UIController* c = &ui;
  auto& cont = GameButton(pause, "Continue", "rollball/ui/btn_wide_green", {0.5f, 0.5f}, {0, 0}, {520, 180},
                          [c] { c->ContinueGame(); });
  Caption(cont.object(), "Continue", 66);
  ui.buttonContinue = &cont.transform();
  ui.pauseScreen = &pause;
  pause.SetActive(false);
}

// Builds the level-complete screen and hands RB_Win the transforms of the rays, the panel and both
// buttons. The screen starts inactive, and the caller stores the returned component in the
// controller.
RB_Win& BuildWin(SceneObject& canvas) {
  SceneObject& o = UiKit::Fill(canvas, "WinPanel");
  UiKit::Dim(o, "Dim", 0.45f);
  auto& w = o.AddComponent<RB_Win>();
  // Raised so that Next keeps clear of the bottom bar's buttons under the dim.
  w.particle = &UiKit::Image(o, "Rays", "rollball/ui/rays", {0.5f, 0.5f}, {0, 360}, {1000, 1000}).transform();
  auto& panel = UiKit::Image(o, "Body", "rollball/ui/panel", {0.5f, 0.5f}, {0, 220}, {860, 760});
  // Sliced drawing keeps the corners at their own size while the middle stretches; it relies on
  // the border that RegisterRollBall sets for this sprite.
  panel.type = Image::Type::Sliced;
  w.win = &panel.transform();
  SceneObject& p = panel.object();
  auto& ribbon = UiKit::Image(p, "Ribbon", "rollball/ui/ribbon", {0.5f, 1}, {0, -10}, {820, 190});
  UiKit::Label(ribbon.object(), "Title", "LEVEL COMPLETE!", 68, {0.5f, 0.5f}, {0, 14}, {720, 110}).outlineColor =
      Color(0.45f, 0.1f, 0.05f, 0.7f);
  UiKit::Image(p, "Goal", "rollball/tiles/finish_3", {0.5f, 0.5f}, {-150, 0}, {200, 200});
  UiKit::Image(p, "BallIcon", "rollball/ball", {0.5f, 0.5f}, {-150, 0}, {80, 80});
  UiKit::Image(p, "Coin", "hub/coin", {0.5f, 0.5f}, {50, 0}, {130, 130});
  // The amount is fixed text here, and RB_Win is given no pointer to this label.
  UiKit::Label(p, "Reward", "+100", 92, {0.5f, 0.5f}, {265, 0}, {260, 130}, Color::Hex("#ffb400")).outlineColor =
      Color(0.4f, 0.2f, 0, 0.7f);
  RB_Win* win = &w;
  // The two buttons hang from the full-screen object, not from the panel, so moving or scaling
  // w.win leaves them in place. Counted from centres, the panel ends at 220 - 380 = -160 and this
  // button begins at -290 + 85 = -205, which leaves a gap of 45.
  auto& x2 = GameButton(o, "X2", "rollball/ui/btn_wide_orange", {0.5f, 0.5f}, {0, -290}, {560, 170},
                        [win] { win->OnX2CoinClick(); });
  Caption(x2.object(), "x2 Coins", 60, {40, 6});
  UiKit::Image(x2.object(), "Video", "rollball/ui/icon_video", {0, 0.5f}, {80, 6}, {84, 84});
  w.btnAD = &x2.transform();
  auto& next = GameButton(o, "Next", "rollball/ui/btn_wide_green", {0.5f, 0.5f}, {0, -480}, {560, 170},
                          [win] { win->OnClickNextGame(); });
  Caption(next.object(), "Next", 66);
  engine::BackKey::SetRole(next, engine::ButtonRole::NoThanks);  // on without the doubled reward
  w.btnNext = &next.transform();
  o.SetActive(false);
  return w;
}

// The game's popup button, with its caption when it has one.
Button& PopupButton(SceneObject& panel, const UiKit::PopupButton& b, std::function<void()> onClick) {
  Button& button = GameButton(panel, b.name, b.sprite, b.anchor, b.pos, b.size, std::move(onClick));
  if (!b.caption.empty()) Caption(button.object(), b.caption, 66);
  return button;
}

// Lets UiKit assemble the dim, panel, title, body and close button, with PopupButton as the
// factory so that the button looks like the game's others. The picture row is then added to the
// finished panel by hand.
RB_Tutorial& BuildTutorial(SceneObject& canvas) {
  auto parts = UiKit::MessagePopup<RB_Tutorial>(
      canvas,
      {.name = "TutorialPopup",
       .dim = Color(0, 0, 0, 0.5f),
       .sprite = "rollball/ui/panel",
       .size = {900, 1080},
       .title = UiKit::PopupLabel{"Title", "How to play", 76, {0.5f, 1}, {0, -100}, {760, 110}, kInk},
       .body = UiKit::PopupLabel{"Text",
                                 "Drag tiles into the empty cells.\nTap a round tile to turn it.\nJoin the start to "
                                 "the goal and the ball rolls home!",
                                 46,
                                 {0.5f, 0.5f},
                                 {0, -110},
                                 {780, 320},
                                 kInk}},
      {{{"Close", "rollball/ui/btn_wide_green", "OK", {0.5f, 0}, {0, 120}, {440, 160}},
        [](RB_Tutorial& t) { t.OnClose(); }}},
      PopupButton);
  // The popup gets the panel's transform as its content, apart from the dim behind it.
  parts.popup.content = &parts.panel.transform();
  SceneObject& p = parts.panel.object();
  const char* row[4] = {"rollball/tiles/start_2", "rollball/tiles/plain_1", "rollball/tiles/rotor_11",
                        "rollball/tiles/finish_0"};
  // The four tiles are 160 wide and 160 apart, at x -240, -80, 80 and 240, so they touch and read
  // as one path. The third is a rotor, which needs the round base made first at the same place.
  for (int i = 0; i < 4; ++i) {
    if (i == 2) UiKit::Image(p, "Turn", "rollball/tiles/turn_base", {0.5f, 0.5f}, {-240.f + i * 160, 170}, {160, 160});
    UiKit::Image(p, "Tile" + std::to_string(i), row[i], {0.5f, 0.5f}, {-240.f + i * 160, 170}, {160, 160});
  }
  // Sits at the x of the first picture, the start tile.
  UiKit::Image(p, "Ball", "rollball/ball", {0.5f, 0.5f}, {-240, 170}, {60, 60});
  return parts.popup;
}

// Builds the screen for a level that cannot be played. The reason text starts empty and is reached
// through levelErrorText; the player can go on to the next level or home.
void BuildLevelError(SceneObject& canvas, RB_UIController& ui) {
  SceneObject& o = UiKit::Fill(canvas, "LevelError");
  UiKit::Dim(o, "Dim", 0.6f);
  auto& panel = UiKit::Image(o, "Panel", "rollball/ui/panel", {0.5f, 0.5f}, {0, 0}, {900, 820});
  panel.type = Image::Type::Sliced;
  UiKit::Label(panel.object(), "Title", "Oops!", 76, {0.5f, 1}, {0, -100}, {700, 110}, kInk);
  // Kept in the controller because the wording depends on what went wrong.
  ui.levelErrorText = &UiKit::Label(panel.object(), "Reason", "", 44, {0.5f, 0.5f}, {0, 110}, {780, 260}, kInk);
  RB_UIController* c = &ui;
  auto& next = GameButton(panel.object(), "ErrorNext", "rollball/ui/btn_wide_green", {0.5f, 0}, {0, 280}, {480, 160},
                          [c] { c->NextAfterError(); });
  Caption(next.object(), "Next level", 56);
  auto& home = GameButton(panel.object(), "ErrorHome", "rollball/ui/btn_wide_orange", {0.5f, 0}, {0, 100}, {480, 160},
                          [c] { c->Home(); });
  Caption(home.object(), "Home", 56);
  ui.levelError = &o;
  o.SetActive(false);
}
}  // namespace

// Assembles the game under the given root. The order matters where one part is handed to another:
// the controller comes before the screens that fill it, and the manager and controller before the
// world.
void BuildRollBall(SceneObject& root) {
  root.SetName("ROLLBALL");
  root.AddComponent<ResolutionMatch>();

  SceneObject& sound = SceneObject::Create("Sound", root);
  auto& sm = sound.AddComponent<RB_SoundManager>();
  // Two separate channels, so that stopping the rolling sound does not cut off a click or a bell.
  auto& sfx = CreateSoundChannel(sound, "SFX");
  auto& ball = CreateSoundChannel(sound, "BallSound");
  sm.sfx = &sfx;
  sm.ball = &ball;

  SceneObject& canvas = UiKit::Canvas(root, "RollBallUI", 10);
  auto& ui = canvas.AddComponent<RB_UIController>();
  BuildScreen(canvas, ui);
  BuildPause(canvas, ui);
  ui.win = &BuildWin(canvas);
  ui.tutorial = &BuildTutorial(canvas);
  BuildLevelError(canvas, ui);
  ui.ratebox = &GM_Rate::Build(canvas);
  // Starts fully transparent, and takes no raycasts so that it does not swallow taps while it lies
  // over the screen.
  auto& splash = UiKit::FillImage(canvas, "Splash", "", Color(1, 1, 1, 0));
  splash.raycastTarget = false;
  ui.splash = &splash;

  SceneObject& managerObj = SceneObject::Create("GameManager", root);
  auto& gm = managerObj.AddComponent<RB_GameManager>();
  gm.ui = &ui;
  // Gives the manager its factories for tiles, ends and the ball; no board tile is created at this
  // point.
  RB_TilePrefabs::Fill(gm);
  BuildWorld(root, gm, ui);
}

// Has to run before the template is first asked for by its path.
void RegisterRollBall() {
  // Set here, ahead of the build, since the panels are drawn sliced.
  Sprites::SetBorder("rollball/ui/panel", 70, 70, 70, 70);
  Templates::Register(kTemplatePath, BuildRollBall);
  // Clears the manager's statics and the sound singleton's instance, which would otherwise outlive
  // the objects they belong to.
  StaticResets::Add("rollball", [] {
    RB_GameManager::ResetStatics();
    RB_SoundManager::ResetInstance();
  });
}

}  // namespace Quorvale::RollBall
