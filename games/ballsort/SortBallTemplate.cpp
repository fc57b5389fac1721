/*
 * Builds the whole ball-sort game in code: background, board, sounds, and a canvas with its bars,
 * popups and stores. BuildSortBall is the builder registered as "Game/SORTBALL"; it creates the
 * board with its pool and manager first, then hands the manager to BuildInterface, which fills in
 * the pointers between manager, controller and popups. The pool receives builder functions for
 * balls and tubes rather than finished objects. Most buttons find the UI controller at the moment
 * of the click and do nothing if there is none, while the popups' own buttons hold a reference to
 * the component they serve.
 */
#include "games/ballsort/SortBallTemplate.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/ballsort/SortBall_AnimationButton.hpp"
#include "games/ballsort/SortBall_BallAgent.hpp"
#include "games/ballsort/SortBall_GameManager.hpp"
#include "games/ballsort/SortBall_LevelSelectedUI.hpp"
#include "games/ballsort/SortBall_Pooling.hpp"
#include "games/ballsort/SortBall_PopupController.hpp"
#include "games/ballsort/SortBall_PopupWin.hpp"
#include "games/ballsort/SortBall_RewardedSkin.hpp"
#include "games/ballsort/SortBall_Settings.hpp"
#include "games/ballsort/SortBall_SoundManager.hpp"
#include "games/ballsort/SortBall_StoreManager.hpp"
#include "games/ballsort/SortBall_TubeAgent.hpp"
#include "games/ballsort/SortBall_TutorialManager.hpp"
#include "games/ballsort/SortBall_UIController.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/SortBall_Popup.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::SortBall {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using Obj = SceneObject;

namespace {

// Sorting orders on the board count up from here: tube 0, ball 10, win sparkle 20, tutorial hand
// 30. The background sits at -100, so a new board layer has to fit between these.
constexpr int kBoardOrder = 0;

// The game's buttons carry its own press feedback (its click sound and swell).
engine::Button& Btn(Obj& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 pos, Vec2 size,
                    std::function<void()> onClick) {
  // The click action is moved on, not copied, so onClick is spent after this call.
  return UiKit::Button<SortBall_AnimationButton>(parent, name, sprite, anchor, pos, size, std::move(onClick));
}

// Caption size is fixed at 54 for these buttons, so a longer caption needs a wider button; only
// the sprite has a default, the green one.
engine::Button& TextBtn(Obj& parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                        Vec2 size, std::function<void()> onClick, const char* sprite = "hub/button_green") {
  return UiKit::TextButton<SortBall_AnimationButton>(parent, name, sprite, caption, 54, anchor, pos, size,
                                                     std::move(onClick));
}

// Looked up on each call instead of captured when the interface is built, because the handlers run
// much later. Callers test the result before using it.
SortBall_UIController* UI() { return SortBall_UIController::Instance(); }

// Builds one ball for the pool. It gets no sprite here: that depends on colour and skin, which
// SortBall_BallAgent::Init sets when the ball is put to use.
void BuildBall(Obj& o) {
  auto& sr = o.AddComponent<engine::SpriteRenderer>();
  sr.sortingOrder = kBoardOrder + 10;
  // The skin event goes in through the constructor because the ball subscribes in OnEnable; set
  // afterwards like sr below, it could arrive too late for the first activation.
  auto& ball = o.AddComponent<SortBall_BallAgent>(SortBall_GameManager::BallChangeSkin);
  ball.sr = &sr;
}

// Builds one tube for the pool, with its sprite, pivot, hand and sparkle as children so that they
// move with it. Every tube built gets the same hint label, so only one tube can use it at a time.
void BuildTube(Obj& o, engine::Text* hint) {
  auto& tube = o.AddComponent<SortBall_TubeAgent>();
  // Drawn a little shorter than the default so that two rows of tall tubes never touch.
  tube.height = 1.5f;
  auto& col = o.AddComponent<engine::BoxCollider2D>();
  tube.collider = &col;
  Obj& sprite = Obj::Create("Sprite", o);
  tube.tubeSprite = &sprite.AddComponent<engine::SpriteRenderer>();
  tube.tubeSprite->sortingOrder = kBoardOrder;
  // Balls are placed by heights measured up from the pivot, so this child marks the floor of the
  // stack.
  tube.pivotObject = &Obj::Create("Pivot", o);
  Obj& hand = Obj::Create("Hand", o);
  hand.transform().SetLocalPosition({0.35f, -1.9f, 0});
  auto& handSr = hand.AddComponent<engine::SpriteRenderer>();
  handSr.SetSprite("sortball/ui/hand");
  handSr.sortingOrder = kBoardOrder + 30;
  // Hand and sparkle start hidden; the tube keeps pointers to both so it can show them when
  // wanted.
  hand.SetActive(false);
  tube.handTutorial = &hand;
  Obj& win = Obj::Create("Win", o);
  win.transform().SetLocalPosition({0, 1.6f, 0});
  auto& winSr = win.AddComponent<engine::SpriteRenderer>();
  winSr.SetSprite("sortball/ui/sparkle");
  winSr.sortingOrder = kBoardOrder + 20;
  win.SetActive(false);
  tube.WinParticle = &win;
  tube.tutorialText = hint;
}

// Root of a popup: it fills the canvas and dims what is behind. The returned root is still active,
// so callers add their content and then switch it off.
Obj& Panel(Obj& canvas, const std::string& name) {
  Obj& root = UiKit::Fill(canvas, name);
  UiKit::Dim(root);
  return root;
}

// Builds the win popup and returns it hidden. It needs the manager because the popup has its own
// copy of the game background, which must change with the background skin.
SortBall_PopupWin& BuildWin(Obj& canvas, SortBall_GameManager& manager) {
  Obj& root = UiKit::Fill(canvas, "WinPopup");
  manager.backgroundWinUI = &UiKit::FillImage(root, "Background", "sortball/skins/bg_Default");
  // The full-screen picture catches the pointer, and the manager ignores presses made over the
  // interface, so tubes behind the popup cannot be tapped.
  manager.backgroundWinUI->raycastTarget = true;
  UiKit::FillImage(root, "Shade", "", Color(0, 0, 0, 0.25f));
  auto& win = root.AddComponent<SortBall_PopupWin>();
  auto& panel = UiKit::Image(root, "Panel", "sortball/ui/panel", {0.5f, 0.5f}, {0, 60}, {900, 1000});
  panel.type = engine::Image::Type::Sliced;
  // The border belongs to the sprite path, not to this one image. The store, offer, level and
  // settings panels slice the same sprite without setting a border of their own, so they rely on
  // this call.
  engine::Sprites::SetBorder("sortball/ui/panel", 80, 80, 80, 80);
  UiKit::Label(panel.object(), "Header", "LEVEL COMPLETE!", 66, {0.5f, 1}, {0, -130}, {720, 120},
               Color::Hex("#5B3FB8"));
  // Three stars from left to right at x -230, 0 and 230. The middle one is larger, 220 against
  // 180, and 30 higher, and the list keeps this left-to-right order.
  for (int i = 0; i < 3; ++i) {
    auto& s = UiKit::Image(panel.object(), "Star" + std::to_string(i), "sortball/ui/star", {0.5f, 1},
                           {-230.f + 230.f * static_cast<float>(i), i == 1 ? -330.f : -360.f},
                           {i == 1 ? 220.f : 180.f, i == 1 ? 220.f : 180.f});
    win.star.push_back(&s.object());
  }
  // The coin and the amount side by side, a gap between them.
  auto& coin = UiKit::Image(panel.object(), "Coin", "hub/coin", {0.5f, 0.5f}, {-110, -40}, {110, 110});
  win.rewaredImage = &coin;
  UiKit::Label(panel.object(), "Reward", "+100", 80, {0.5f, 0.5f}, {80, -40}, {240, 120}, Color::Hex("#D08A00"));
  // Capturing win by reference holds because the button sits under the same root that carries the
  // component, so the two go away together.
  win.nextBtn = &TextBtn(panel.object(), "Next", "NEXT", {0.5f, 0}, {0, 260}, {560, 170}, [&win] {
                   win.NextClickButton();
                 }).object();
  Btn(panel.object(), "WinReplay", "sortball/ui/btn_replay", {0.5f, 0}, {-170, 80}, {150, 150}, [] {
    if (UI()) UI()->ReplayGameOnClick();
  });
  Btn(panel.object(), "WinHome", "sortball/ui/btn_home", {0.5f, 0}, {170, 80}, {150, 150}, [] {
    if (UI()) UI()->BackToGameHub();
  });
  root.SetActive(false);
  return win;
}

// Builds either store; the type, title and close action are what differ. The result is hidden, and
// its item area is left empty for the store component to fill.
SortBall_StoreManager& BuildStore(Obj& canvas, const std::string& name, const std::string& title,
                                  SortBall_StoreManager::TYPE type, std::function<void()> close) {
  Obj& root = Panel(canvas, name);
  auto& store = root.AddComponent<SortBall_StoreManager>();
  store.typeStore = type;
  store.refreshStores = [] {
    if (UI()) UI()->RefreshStore();
  };
  auto& panel = UiKit::Image(root, "Content", "sortball/ui/panel", {0.5f, 0.5f}, {0, 0}, {960, 1300});
  panel.type = engine::Image::Type::Sliced;
  store.contentUI = panel.object().GetComponent<engine::RectTransform>();
  UiKit::Label(panel.object(), "Title", title, 76, {0.5f, 1}, {0, -100}, {800, 110}, Color::Hex("#5B3FB8"));
  // The anchor is the panel's top edge: centre 700 down and half of 1000 above it gives 700 - 500
  // = 200, which clears the title. The area ends 1200 down, inside the 1300 high panel.
  store.contentLevel =
      &UiKit::Rect(panel.object(), "Buttons", {0.5f, 1}, {0, -700}, {900, 1000});  // top edge 200 below
  Btn(panel.object(), "Close", "hub/btn_close", {1, 1}, {-70, -70}, {120, 120}, std::move(close));
  root.SetActive(false);
  return store;
}

// Builds the skin offer, hidden. Its data and popup controller are not set here; BuildInterface
// supplies both afterwards.
SortBall_RewardedSkin& BuildOffer(Obj& canvas) {
  Obj& root = Panel(canvas, "RewardedSkin");
  auto& offer = root.AddComponent<SortBall_RewardedSkin>();
  // As tall as the skin and the two buttons need: a taller panel leaves a wide band above the buttons.
  auto& panel = UiKit::Image(root, "Bg", "sortball/ui/panel", {0.5f, 0.5f}, {0, 0}, {940, 980});
  panel.type = engine::Image::Type::Sliced;
  offer.bg = &panel.object();
  offer.header = &UiKit::Label(root, "Header", "NEW SKIN!", 96, {0.5f, 0.5f}, {0, 640}, {900, 140}).object();
  // The two holders cover exactly the same rectangle, so the background preview and the ball
  // preview would lie over each other if both were shown.
  offer.skinBg = &UiKit::Rect(panel.object(), "SkinBg", {0.5f, 0.5f}, {0, 120}, {800, 500});
  offer.skinBall = &UiKit::Rect(panel.object(), "SkinBall", {0.5f, 0.5f}, {0, 120}, {800, 500});
  // Seven balls in two centred rows. The first five run from x -300 to 300 in steps of 150 at y
  // 90; for i = 5 and 6 the column is worked out again, giving -75 and 75 at y -70.
  for (int i = 0; i < 7; ++i) {
    Vec2 pos{-300.f + 150.f * static_cast<float>(i % 5), i < 5 ? 90.f : -70.f};
    if (i >= 5) pos.x = -75.f + 150.f * static_cast<float>(i - 5);
    offer.listBallsReward.push_back(
        &UiKit::Image(*offer.skinBall, "Ball" + std::to_string(i), "", {0.5f, 0.5f}, pos, {130, 130}));
  }
  offer.getItBtn = &TextBtn(panel.object(), "GetIt", "GET IT", {0.5f, 0}, {0, 250}, {560, 170}, [&offer] {
                      offer.GetItButton();
                    }).object();
  offer.closeItBtn = &TextBtn(
                          panel.object(), "NoThanks", "NO, THANKS", {0.5f, 0}, {0, 90}, {460, 120},
                          [&offer] { offer.CloseItButton(); }, "hub/button_orange")
                          .object();
  root.SetActive(false);
  return offer;
}

SortBall_LevelSelectedUI& BuildLevelSelect(Obj& canvas) {
  Obj& root = Panel(canvas, "LevelSelect");
  auto& panel = UiKit::Image(root, "Content", "sortball/ui/panel", {0.5f, 0.5f}, {0, 0}, {980, 1400});
  panel.type = engine::Image::Type::Sliced;
  auto& select = root.AddComponent<SortBall_LevelSelectedUI>();
  select.stageName =
      &UiKit::Label(panel.object(), "Stage", "STAGE 1", 76, {0.5f, 1}, {0, -100}, {600, 110}, Color::Hex("#5B3FB8"));
  // Same sum as in the store: centre 740 down less half of 1100 puts the top edge 190 below the
  // panel's top, under the stage name and arrows.
  select.contentLevel =
      &UiKit::Rect(panel.object(), "Levels", {0.5f, 1}, {0, -740}, {940, 1100});  // top edge 190 below
  // Both arrows are built without a click action; the level list receives pointers to them
  // instead, so their behaviour belongs to that component.
  select.previousStageBtn =
      &Btn(panel.object(), "Previous", "sortball/ui/btn_prev", {0.5f, 1}, {-360, -100}, {120, 120}, nullptr);
  select.nextStageBtn =
      &Btn(panel.object(), "NextStage", "sortball/ui/btn_next", {0.5f, 1}, {360, -100}, {120, 120}, nullptr);
  Btn(panel.object(), "Close", "hub/btn_close", {1, 0}, {-80, 80}, {120, 120}, [] {
    if (UI()) UI()->BackGameOnClick();
  });
  // The level list reaches the controller only through these two hooks, which quietly do nothing
  // when no controller exists.
  select.flash = [] {
    if (UI()) UI()->OpenSlashScreen();
  };
  select.close = [] {
    if (UI()) UI()->CloseLevelSelect();
  };
  root.SetActive(false);
  return select;
}

SortBall_Settings& BuildSettings(Obj& canvas) {
  Obj& root = Panel(canvas, "Settings");
  auto& settings = root.AddComponent<SortBall_Settings>();
  settings.policyUrl = "https://quorvale.example/privacy";
  auto& panel = UiKit::Image(root, "Content", "sortball/ui/panel", {0.5f, 0.5f}, {0, 0}, {800, 700});
  panel.type = engine::Image::Type::Sliced;
  settings.content = panel.object().GetComponent<engine::RectTransform>();
  UiKit::Label(panel.object(), "Title", "SETTINGS", 76, {0.5f, 1}, {0, -100}, {600, 110}, Color::Hex("#5B3FB8"));
  UiKit::Label(panel.object(), "SoundLabel", "Sound", 60, {0.5f, 0.5f}, {-120, 30}, {300, 100}, Color::Hex("#5B3FB8"));
  auto& sound = Btn(panel.object(), "Sound", "sortball/ui/btn_sound_on", {0.5f, 0.5f}, {150, 30}, {150, 150},
                    [&settings] { settings.OnClickMusicButton(); });
  // The icon is the button's own image, so changing its sprite changes the whole button and no
  // separate picture has to be kept in step.
  settings.musicIcon = sound.object().GetComponent<engine::Image>();
  TextBtn(
      panel.object(), "Policy", "PRIVACY", {0.5f, 0}, {0, 110}, {440, 130}, [&settings] { settings.OnClickPolicy(); },
      "hub/button_blue");
  Btn(panel.object(), "Close", "hub/btn_close", {1, 1}, {-70, -70}, {120, 120}, [&settings] { settings.OnClose(); });
  root.SetActive(false);
  return settings;
}

// Builds the canvas and connects it to the manager. The controller, tutorial and popup components
// come first, because the later steps store pointers in them.
void BuildInterface(Obj& root, SortBall_GameManager& manager) {
  Obj& canvas = UiKit::Canvas(root, "Interface", 10);
  auto& ui = canvas.AddComponent<SortBall_UIController>();
  auto& tutorial = canvas.AddComponent<SortBall_TutorialManager>();
  auto& popups = canvas.AddComponent<SortBall_PopupController>();
  manager.uiController = &ui;
  manager.tutorialManager = &tutorial;
  ui.popupController = &popups;

  Obj& top = UiKit::Rect(canvas, "TopBar", {0.5f, 1}, {0, -110}, {1080, 220});
  Btn(top, "Home", "sortball/ui/btn_home", {0, 0.5f}, {100, 0}, {150, 150}, [] {
    if (UI()) UI()->BackToGameHub();
  });
  ui.levelPlay = &UiKit::Label(top, "Level", "LEVEL 001", 70, {0.5f, 0.5f}, {-60, 0}, {480, 130});
  ui.levelPlay->outlineColor = Color(0, 0, 0, 0.4f);
  Btn(top, "Levels", "sortball/ui/btn_levels", {1, 0.5f}, {-270, 0}, {150, 150}, [] {
    if (UI()) UI()->ShowLevelSelected();
  });
  Btn(top, "SettingsButton", "sortball/ui/btn_settings", {1, 0.5f}, {-100, 0}, {150, 150}, [] {
    if (UI()) UI()->ShowSettings();
  });
  tutorial.tutorialHeader = &UiKit::Label(canvas, "TutorialHeader", "", 52, {0.5f, 1}, {0, -290}, {1000, 150});
  tutorial.tutorialHeader->outlineColor = Color(0, 0, 0, 0.4f);
  // One hint label for the whole board. It starts empty, and its place on the screen is of no
  // account until a tube uses it.
  auto& hint = UiKit::Label(canvas, "TubeHint", "", 48, {0, 0}, {0, 0}, {420, 90}, Color::Hex("#FFF27A"));
  hint.outlineColor = Color(0, 0, 0, 0.6f);

  // Clear of the banner strip (160 high) at the bottom of the screen.
  Obj& bottom = UiKit::Rect(canvas, "BottomBar", {0.5f, 0}, {0, 255}, {1080, 200});
  // Buttons 170 high centred at 255 start at 255 - 85 = 170, ten units above the banner strip;
  // lowering the bar or enlarging its buttons uses up that gap.
  auto& undo = Btn(bottom, "Undo", "sortball/ui/btn_undo", {0.5f, 0.5f}, {-330, 0}, {170, 170}, [] {
    if (UI()) UI()->RewindPlayOnClick();
  });
  ui.playBackText = &UiKit::Label(undo.object(), "Count", "0", 44, {1, 1}, {-10, -10}, {90, 70});
  ui.playBackText->outlineColor = Color(0, 0, 0, 0.6f);
  Btn(bottom, "AddTube", "sortball/ui/btn_addtube", {0.5f, 0.5f}, {-110, 0}, {170, 170}, [] {
    if (UI()) UI()->AddTubeOnClick();
  });
  Btn(bottom, "BallStore", "sortball/ui/btn_ballstore", {0.5f, 0.5f}, {110, 0}, {170, 170}, [] {
    if (UI()) UI()->OpenStoreUI();
  });
  Btn(bottom, "BackgroundStore", "sortball/ui/btn_bgstore", {0.5f, 0.5f}, {330, 0}, {170, 170}, [] {
    if (UI()) UI()->OpenStoreBackgroundUI();
  });

  ui.winPopup = &BuildWin(canvas, manager);
  ui.levelSelectedUI = &BuildLevelSelect(canvas);
  ui.storeBallUI = &BuildStore(canvas, "BallStoreUI", "BALLS", SortBall_StoreManager::TYPE::BALL, [] {
    if (UI()) UI()->CloseStoreUI();
  });
  ui.storeBackgroundUI =
      &BuildStore(canvas, "BackgroundStoreUI", "BACKGROUNDS", SortBall_StoreManager::TYPE::BACKGROUND, [] {
        if (UI()) UI()->CloseStoreBackgroundUI();
      });
  ui.settings = &BuildSettings(canvas);
  ui.rewardedSkinController = &BuildOffer(canvas);
  // The offer reads the manager's own catalogue, so a skin name means the same in both.
  ui.rewardedSkinController->data = manager.data;
  ui.rewardedSkinController->popupController = &popups;
  ui.ratebox = &GM_Rate::Build(canvas);
  // Two popups of the same kind: this one gets its fixed first-level text now, while the general
  // one below is left without text for whoever shows a notice.
  popups.tutorialLevel1 = &SortBall_Popup::Build(canvas);
  if (popups.tutorialLevel1->notifyText)
    popups.tutorialLevel1->notifyText->SetText(
        "Tap a tube to lift its top ball, then tap another tube to drop it there. Fill each tube with one color!");
  popups.popup = &SortBall_Popup::Build(canvas);
  // The flash starts fully transparent and covers the screen at all times, so it must not be a
  // raycast target or it would swallow every tap.
  ui.splashScreen = &UiKit::FillImage(canvas, "Flash", "", Color(1, 1, 1, 0));
  ui.splashScreen->raycastTarget = false;

  // Tubes point the tutorial hint at themselves.
  manager.object().GetComponent<SortBall_Pooling>()->tubePrefabs = [&hint](Obj& o) { BuildTube(o, &hint); };
}

void BuildSortBall(Obj& root) {
  root.SetName("SORTBALL");
  Obj& bg = Obj::Create("Background", root);
  auto& bgSr = bg.AddComponent<engine::SpriteRenderer>();
  bgSr.SetSprite("sortball/skins/bg_Default");
  bgSr.sortingOrder = -100;

  Obj& board = Obj::Create("Board", root);
  // Pool and manager have to share this object: BuildInterface looks the pool up on the manager's
  // object and uses the result without a test.
  auto& pool = board.AddComponent<SortBall_Pooling>();
  pool.ballPrefabs = BuildBall;
  auto& manager = board.AddComponent<SortBall_GameManager>();
  manager.background = &bgSr;

  // Two sources, one on the object and one on a child, so a sound effect and a longer effect do
  // not have to share a player. Neither starts by itself.
  Obj& sound = Obj::Create("Sound", root);
  auto& sfx = sound.AddComponent<engine::AudioSource>();
  sfx.playOnAwake = false;
  Obj& effect = Obj::Create("Effect", sound);
  auto& eff = effect.AddComponent<engine::AudioSource>();
  eff.playOnAwake = false;
  auto& sm = sound.AddComponent<SortBall_SoundManager>();
  sm.sfxAudio = &sfx;
  sm.effectAudio = &eff;

  BuildInterface(root, manager);
}

}  // namespace

// The tube borders are set for every look in the catalogue, so changing skin keeps the same
// slicing. Only the builder function is registered; the game's objects are made when it is called.
void RegisterBallSort() {
  engine::Sprites::SetBorder("sortball/skins/tube_Default", 20, 90, 20, 40);
  for (const auto& t : SortBall_Data::Catalogue().listTubes) engine::Sprites::SetBorder(t.tube, 20, 90, 20, 40);
  engine::Templates::Register("Game/SORTBALL", BuildSortBall);
  SortBall_GameManager::RegisterSkinOwners();
}

}  // namespace Quorvale::SortBall
