// The game's interface canvas: the play screen, the level select, the main menu, the dialogs, the
// win panel with its confetti and the loading panel, in drawing order.
#include <functional>
#include <string>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/BackKey.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "games/dotpath/ActiveFalseOthers.hpp"
#include "games/dotpath/AnimationButton.hpp"
#include "games/dotpath/ConfettiBurst.hpp"
#include "games/dotpath/CreateLevelButton.hpp"
#include "games/dotpath/GameManager.hpp"
#include "games/dotpath/LevelElement.hpp"
#include "games/dotpath/LoadScene.hpp"
#include "games/dotpath/RateBox.hpp"
#include "games/dotpath/Sharing.hpp"
#include "games/dotpath/SoundManager.hpp"
#include "games/dotpath/TrazelTemplate.hpp"
#include "games/dotpath/UIButton.hpp"
#include "games/dotpath/UIController.hpp"
#include "games/dotpath/UIEvent.hpp"
#include "hub/services/UiKit.hpp"

namespace Trazel {
using namespace engine;
using Quorvale::UiKit;

namespace {

const Color kInk = Color::Hex("#33285F");
const Color kGold = Color::Hex("#FFB21E");
// Dialogs wait with their centre this far below the middle. The tallest one, 1020 high, then has
// its panel's top edge at -590.
constexpr float kHiddenY = -1100;

// A button of the game: an image with the press effect (click sound, swell and back).
Button& GameButton(SceneObject& parent, const std::string& name, const std::string& art, Vec2 anchor, Vec2 pos,
                   Vec2 size, std::function<void()> onClick) {
  // The handler may be empty when a listener is added afterwards, as the share button does.
  return UiKit::Button<AnimationButton>(parent, name, kArt + art, anchor, pos, size, std::move(onClick));
}

Button& WideButton(SceneObject& parent, const std::string& name, const std::string& art, const std::string& caption,
                   Vec2 anchor, Vec2 pos, std::function<void()> onClick, Vec2 size = {440, 170}) {
  Button& b = GameButton(parent, name, art, anchor, pos, size, std::move(onClick));
  // The caption's box is the button's size less 60 by 50, so the default 440 by 170 leaves 380 by
  // 120 for the text. The box sits 6 above the centre, in line with the default offset of Icon.
  auto& t = UiKit::Label(b.object(), "Text", caption, 62, {0.5f, 0.5f}, {0, 6}, {size.x - 60, size.y - 50});
  t.outlineColor = Color(0, 0, 0, 0.3f);
  return b;
}

Image& Icon(SceneObject& on, const std::string& art, float size, Vec2 pos = {0, 6}) {
  return UiKit::Image(on, "Icon", kArt + art, {0.5f, 0.5f}, pos, {size, size});
}

// A dialog: a panel in the middle of the screen, waiting below it until it slides in.
SceneObject& Dialog(SceneObject& canvas, const std::string& name, const std::string& title, Vec2 size) {
  // The width and height belong to the panel alone; the ribbon is hung on its top edge and rises
  // above it, so it needs room beyond the given size.
  auto& panel = UiKit::Image(canvas, name, kArt + "panel", {0.5f, 0.5f}, {0, kHiddenY}, size);
  panel.type = Image::Type::Sliced;
  // The panel takes pointer hits itself, so a tap between its buttons does not reach what lies
  // behind.
  panel.raycastTarget = true;
  auto& ribbon = UiKit::Image(panel.object(), "Ribbon", kArt + "ribbon", {0.5f, 1}, {0, 10}, {760, 124});
  UiKit::Label(ribbon.object(), "Title", title, 60, {0.5f, 0.5f}, {0, 12}, {600, 90}).outlineColor =
      Color(0.5f, 0.1f, 0.2f, 0.5f);
  // A new dialog is inactive as well as off its place, so showing one means both activating it and
  // moving it.
  panel.object().SetActive(false);
  return panel.object();
}

Text& Body(SceneObject& panel, const std::string& text, float y, Vec2 size = {720, 200}, int fontSize = 52) {
  // The height y is measured from the panel's centre, positive upwards, while most dialog buttons
  // are placed from the bottom edge.
  return UiKit::Label(panel, "Message", text, fontSize, {0.5f, 0.5f}, {0, y}, size, kInk);
}

Image& CoinPill(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Text** label) {
  // The amount's text goes back through the label pointer, which must not be null. Each caller
  // passes a different field of the game manager, so every pill has its own text to keep up to
  // date.
  auto& pill = UiKit::Image(parent, name, "hub/coin_bar", anchor, pos, {330, 110});
  UiKit::Image(pill.object(), "CoinIcon", "hub/coin", {0, 0.5f}, {52, 0}, {92, 92});
  *label = &UiKit::Label(pill.object(), "Amount", "0", 54, {0.5f, 0.5f}, {30, 2}, {210, 80});
  return pill;
}

// Builds the play screen and fills in the controller's and the manager's pointers to its changing
// parts. It is built first, so the screens made after it are drawn over it.
void BuildPlay(SceneObject& canvas, UIController& ui, GameManager& gm) {
  SceneObject& play = UiKit::Fill(canvas, "PlayUI");
  ui.playUI = &play;
  auto& bar = UiKit::Image(play, "TopBar", kArt + "topbar", {0.5f, 1}, {0, -40.5f}, {1000, 200});
  // With the pivot on its top edge, the bar hangs from its position: it starts 40.5 below the top
  // of the screen and, being 200 high, ends at 240.5.
  bar.rectTransform().pivot = {0.5f, 1};
  ui.topbarPlay = &bar.object();
  // The handlers outlive this function and keep a plain pointer to the controller, so the
  // controller must live as long as the buttons. Both belong to the same root object.
  UIController* c = &ui;
  auto& options = GameButton(bar.object(), "Options", "btn_round", {0, 0.5f}, {110, 4}, {150, 160},
                             [c] { c->ClickToShowOption(); });
  engine::BackKey::SetRole(options, engine::ButtonRole::Pause);  // it opens the paused dialog
  Icon(options.object(), "icon_menu", 80);
  Icon(GameButton(bar.object(), "LevelSelect", "btn_round", {1, 0.5f}, {-110, 4}, {150, 160},
                  [c] { c->ClickToLevelSelect(); })
           .object(),
       "icon_levels", 80);
  gm.levelText = &UiKit::Label(bar.object(), "Level", "Level 1", 76, {0.5f, 0.5f}, {0, 4}, {520, 110});
  gm.levelText->outlineColor = Color(0, 0, 0, 0.35f);

  SceneObject& bottom = UiKit::Rect(play, "BottomBar", {0.5f, 0}, {0, 330}, {1000, 200});
  // Restart and hint go through this component on the bar rather than straight to the controller,
  // so the handlers capture its pointer.
  auto& hintButton = bottom.AddComponent<UIButton>();
  UIButton* h = &hintButton;
  auto& restart =
      GameButton(bottom, "Restart", "btn_round", {0.5f, 0.5f}, {-360, 0}, {170, 180}, [h] { h->ResetBoard(); });
  Icon(restart.object(), "icon_restart", 92);
  auto& hint =
      GameButton(bottom, "Hint", "btn_round_orange", {0.5f, 0.5f}, {360, 0}, {170, 180}, [h] { h->ShowHint(); });
  Icon(hint.object(), "icon_hint", 96);
  // The badge is a child of the hint button, pinned to its top right corner, so it moves along
  // with the button.
  auto& badge = UiKit::Image(hint.object(), "Badge", "", {1, 1}, {-10, -14}, {70, 70}, Color::Hex("#FF4F7B"));
  gm.HintCount = &UiKit::Label(badge.object(), "HintCount", "oo", 40, {0.5f, 0.5f}, {0, 2}, {64, 56});
  CoinPill(bottom, "Coins", {0.5f, 0.5f}, {0, 0}, &gm.coinTextInPlay);

  // Under the top bar: the smallest grids leave room there, and the bottom holds the buttons and banner.
  ui.textLevel1 = &UiKit::Label(play, "Tutorial", UIController::kTutorialEnglish, 52, {0.5f, 1}, {0, -330}, {960, 120},
                                Color::White());
  ui.textLevel1->outlineColor = Color(0.1f, 0.05f, 0.25f, 0.6f);
  // The tutorial text starts hidden, and the controller's pointer is the way to show it.
  ui.textLevel1->object().SetActive(false);
}

LevelElement& BuildLevelButton(SceneObject& content, int index) {
  // Tiles fill five columns row by row, 180 apart and centred on the content. Index 7 gives column
  // 2 and row 1, so x is 0 and y is 270. Six rows run from 450 down to -450, which with tiles of
  // 150 stays inside the content's height of 1080.
  const int col = index % 5, row = index / 5;
  auto& img = UiKit::Image(content, "LevelButton" + std::to_string(index + 1), kArt + "level_opened", {0.5f, 0.5f},
                           {(col - 2) * 180.f, (2.5f - row) * 180.f}, {150, 150});
  // The tile is a plain image and not a button, so it has to be made a target for taps.
  img.raycastTarget = true;
  auto& e = img.object().AddComponent<LevelElement>();
  e.image = &img;
  // All three faces are loaded up front, so the tile can change its state by swapping sprites.
  e.opened = Sprites::Load(kArt + "level_opened");
  e.current = Sprites::Load(kArt + "level_current");
  e.locked = Sprites::Load(kArt + "level_locked");
  // Narrower than the button's plain face, so a three-digit level shrinks inside it.
  e.levelName = &UiKit::Label(img.object(), "Number", "1", 60, {0.5f, 0.5f}, {0, 8}, {108, 90});
  e.levelName->outlineColor = Color(0, 0, 0, 0.3f);
  // The lock and the star share the number's place on the tile, so the element has to choose which
  // of the three are visible.
  e.lockMark = &UiKit::Image(img.object(), "Lock", kArt + "icon_lock", {0.5f, 0.5f}, {0, 8}, {70, 70});
  e.lockMark->color = Color(1, 1, 1, 0.9f);
  e.currentMark = &UiKit::Image(img.object(), "Current", kArt + "icon_star", {0.5f, 0.5f}, {0, 8}, {90, 90});
  return e;
}

void BuildLevelSelect(SceneObject& canvas, UIController& ui, GameManager& gm) {
  auto& bg = UiKit::FillImage(canvas, "SelectLevel", kArt + "background");
  // The background fills the screen and takes the taps, which keeps them from the play screen
  // behind it.
  bg.raycastTarget = true;
  SceneObject& panel = bg.object();
  ui.selectLevel = &panel;
  UIController* c = &ui;
  Icon(GameButton(panel, "LevelsHome", "btn_round", {0, 1}, {120, -130}, {150, 160},
                  [c] { c->BackToMenuFromLevelSelect(); })
           .object(),
       "icon_home", 80);
  UiKit::Label(panel, "Title", "Select Level", 80, {0.5f, 1}, {40, -130}, {640, 120}).outlineColor =
      Color(0, 0, 0, 0.35f);
  CoinPill(panel, "LevelsCoins", {0.5f, 1}, {220, -270}, &gm.coinTextInLevelSelected);
  gm.levelTextInLevelSelected =
      &UiKit::Label(panel, "Reached", "Level 1", 54, {0.5f, 1}, {-200, -270}, {400, 80}, Color::Hex("#FFE9A8"));

  SceneObject& content = UiKit::Rect(panel, "Content", {0.5f, 0.5f}, {0, 20}, {900, 1080});
  auto& group = content.AddComponent<CanvasGroup>();
  // The page builder sits on the panel while its tiles go into the content object, so the title
  // and arrows stay outside the group that holds the tiles.
  auto& pages = panel.AddComponent<CreateLevelButton>();
  pages.canvasGroup = &group;
  pages.content = &content;
  // The pages receive the tile builder as a function and call it with a content object and an
  // index; the index sets the tile's place and its name, not its level number.
  pages.buttonLevel = BuildLevelButton;
  ui.levelButtons = &pages;
  CreateLevelButton* p = &pages;
  Icon(GameButton(panel, "PreviousPage", "btn_round", {0.5f, 0}, {-300, 260}, {170, 180},
                  [p] { p->ClickPreviousLevel(); })
           .object(),
       "icon_prev", 80);
  Icon(GameButton(panel, "NextPage", "btn_round", {0.5f, 0}, {300, 260}, {170, 180}, [p] { p->ClickNextLevel(); })
           .object(),
       "icon_next", 80);
  // The whole panel is parked 1000 to the left with everything on it, so activating it is not
  // enough to bring it into place.
  panel.GetComponent<RectTransform>()->anchoredPosition.x = -1000;
  panel.SetActive(false);
}

void BuildMainMenu(SceneObject& canvas, UIController& ui, GameManager& gm) {
  SceneObject& menu = UiKit::Fill(canvas, "MainMenu");
  ui.mainMenu = &menu;
  UiKit::Image(menu, "Logo", kArt + "logo", {0.5f, 1}, {0, -330}, {540, 320});
  UiKit::Label(menu, "Title", "Dot Path", 110, {0.5f, 1}, {0, -580}, {800, 150}).outlineColor =
      Color(0.3f, 0.1f, 0.3f, 0.6f);
  gm.LevelTextInMain = &UiKit::Label(menu, "Reached", "Level 1", 56, {0.5f, 0}, {0, 700}, {600, 80});
  CoinPill(menu, "MenuCoins", {0.5f, 0}, {0, 590}, &gm.coinTextInMain);
  UIController* c = &ui;
  WideButton(menu, "Play", "btn_green", "Play", {0.5f, 0}, {0, 420}, [c] { c->ClickPlayGame(); });
  WideButton(menu, "FirstLevel", "btn_blue", "Level 1", {0.5f, 0}, {0, 230}, [c] { c->ClickToLevel1(); });
  auto& anim = menu.AddComponent<Animator>();
  AnimationClip idle;
  idle.name = "idle";
  idle.loop = true;
  // Both clips hold the logo at full alpha, so nothing changes to the eye; the keys give the clips
  // a span of 1 second here and half a second in the demo clip.
  idle.Curve(AnimProperty::Alpha, {{0, 1}, {1, 1}}, "Logo");
  AnimationClip demo;
  demo.name = "demo";
  // The event fires 0.3 seconds in, before the clip's last key at 0.5, so it is reached before the
  // state moves on to idle.
  demo.Event(0.3f, "Demo");
  demo.Curve(AnimProperty::Alpha, {{0, 1}, {0.5f, 1}}, "Logo");
  anim.AddState(idle);
  // The demo state leads back to idle by itself, so playDemo has to be raised again for each new
  // showing.
  anim.AddState(demo).next = "idle";
  anim.SetDefaultState("idle");
  anim.AddTransition("", "playDemo", "demo");
  menu.AddComponent<UIEvent>();
  ui.animMain = &anim;
  // The menu is built inactive like the other screens, and the controller's pointer is used to
  // show it.
  menu.SetActive(false);
}

// Options: resume, restart, the music switch, share, rate and home.
// Its foot ends above the hint button's count badge; its rows share the room evenly.
void BuildOptions(SceneObject& canvas, UIController& ui, GameManager& gm) {
  UIController* c = &ui;
  GameManager* g = &gm;
  SceneObject& options = Dialog(canvas, "OptionsDialog", "Paused", {900, 1020});
  ui.optionUI = &options;
  WideButton(options, "Resume", "btn_green", "Resume", {0.5f, 1}, {0, -230}, [c] { c->ResumeGame(); });
  WideButton(options, "OptionRestart", "btn_blue", "Restart", {0.5f, 1}, {0, -440}, [c] { c->RestartGame(); });
  // The four round buttons stand 180 apart, at -270, -90, 90 and 270; at 170 wide they leave gaps
  // of 10.
  auto& music = GameButton(options, "MusicSwitch", "btn_round", {0.5f, 0}, {-270, 280}, {170, 180}, [] {
    if (SoundManager* s = SoundManager::Instance()) s->ButtonMusicOnOff();
  });
  // The manager keeps the icon and not the button, since the icon's sprite is what differs between
  // music on and off.
  gm.MusicBtn = &Icon(music.object(), "icon_music_on", 90);
  auto& share = GameButton(options, "Share", "btn_round", {0.5f, 0}, {-90, 280}, {170, 180}, {});
  // The sharing component lives on the button itself, so the button is made first with an empty
  // handler and the listener is added once the component exists.
  auto& sharing = share.object().AddComponent<Sharing>();
  Sharing* sh = &sharing;
  share.onClick.AddListener([sh] { sh->OnShareTextButton(); });
  Icon(share.object(), "icon_share", 86);
  // The rate dialog takes the options dialog's place, so that closing it gives the play back.
  Icon(GameButton(options, "Rate", "btn_round", {0.5f, 0}, {90, 280}, {170, 180},
                  [c, g] {
                    c->CloseOptionNow();
                    g->ShowRateMe();
                  })
           .object(),
       "icon_star", 90);
  Icon(GameButton(options, "OptionHome", "btn_round", {0.5f, 0}, {270, 280}, {170, 180}, [c] { c->ClickToMenu(); })
           .object(),
       "icon_home", 86);
  // One label captions all four buttons, with spaces setting the words apart. Moving or reordering
  // the buttons means changing this text too.
  UiKit::Label(options, "Captions", "Music   Share   Rate   Home", 36, {0.5f, 0}, {0, 160}, {760, 60}, kInk);
}

// A hint's coins: the offer of a video for them, and the notice of the coins it gave.
void BuildHintCoins(SceneObject& canvas, UIController& ui, GameManager& gm) {
  UIController* c = &ui;
  SceneObject& offer = Dialog(canvas, "HintOffer", "More Coins", {900, 820});
  ui.uiStartAd = &offer;
  // The cost is written into the text while the dialog is built, so a later change to HintCost
  // would not show here. The same number serves as price and as reward.
  Body(offer,
       "A hint costs " + std::to_string(gm.HintCost) + " coins.\nWatch a video to get " + std::to_string(gm.HintCost) +
           " coins!",
       120, {760, 220}, 50);
  // The caption starts with spaces to leave room for the video icon pinned near the button's left
  // edge.
  auto& watch =
      WideButton(offer, "Watch", "btn_orange", "   Watch", {0.5f, 0}, {0, 150}, [c] { c->StartAd(); }, {500, 170});
  UiKit::Image(watch.object(), "Video", kArt + "icon_video", {0, 0.5f}, {90, 8}, {90, 90});
  Icon(GameButton(offer, "OfferClose", "btn_round", {1, 1}, {-40, -40}, {130, 140}, [c] { c->CloseDialogUIStartAd(); })
           .object(),
       "icon_close", 66);

  SceneObject& reward = Dialog(canvas, "RewardNotice", "Well Done!", {860, 720});
  ui.endAds = &reward;
  UiKit::Image(reward, "Coin", "hub/coin", {0.5f, 0.5f}, {-130, 70}, {140, 140});
  UiKit::Label(reward, "Amount", "+" + std::to_string(gm.HintCost), 96, {0.5f, 0.5f}, {70, 70}, {260, 130}, kGold)
      .outlineColor = Color(0.4f, 0.2f, 0, 0.6f);
  Body(reward, "Coins added for your next hint.", -70, {720, 90}, 44);
  WideButton(reward, "RewardClose", "btn_green", "Great!", {0.5f, 0}, {0, 120}, [c] { c->CloseDialogEndAds(); },
             {400, 160});
}

void BuildDialogs(SceneObject& canvas, UIController& ui, GameManager& gm) {
  UIController* c = &ui;
  // The dimming layer is created before the dialogs, so it lies under each of them and over the
  // screens built earlier.
  auto& dim = UiKit::Dim(canvas, "FakeBlur", 0.6f);
  ui.fakeBlur = &dim.object();
  dim.object().SetActive(false);

  BuildOptions(canvas, ui, gm);
  SceneObject& lock = Dialog(canvas, "LevelLocked", "Locked", {860, 700});
  ui.levelLock = &lock;
  UiKit::Image(lock, "LockIcon", kArt + "icon_lock", {0.5f, 0.5f}, {0, 120}, {130, 130}, Color::Hex("#5B6390"));
  Body(lock, "Win the levels before this one to open it.", -30, {720, 130}, 46);
  WideButton(lock, "LockBack", "btn_blue", "OK", {0.5f, 0}, {0, 120}, [c] { c->Back(); }, {380, 160});

  BuildHintCoins(canvas, ui, gm);

  SceneObject& rate = Dialog(canvas, "RateDialog", "Rate Us", {860, 760});
  ui.rateMe = &rate;
  // Both buttons of this dialog call the component placed on it, so the component must be added
  // before them.
  auto& box = rate.AddComponent<RateBox>();
  RateBox* rb = &box;
  // The five stars are centred on the panel: i from 0 to 4 gives x from -260 to 260 in steps of
  // 130, with 10 between stars of 120.
  for (int i = 0; i < 5; ++i)
    UiKit::Image(rate, "Star" + std::to_string(i + 1), kArt + "icon_star", {0.5f, 0.5f}, {(i - 2) * 130.f, 160},
                 {120, 120});
  Body(rate, "Enjoying Dot Path? Tell us with a rating!", -10, {720, 130}, 46);
  WideButton(rate, "RateNow", "btn_orange", "Rate", {0.5f, 0}, {-180, 120}, [rb] { rb->RateMeClick(); }, {320, 150});
  WideButton(rate, "RateLater", "btn_blue", "Later", {0.5f, 0}, {180, 120}, [rb] { rb->CloseRateBox(); }, {320, 150});

  SceneObject& missing = Dialog(canvas, "NoVideo", "Sorry", {860, 640});
  ui.notAvailableAds = &missing;
  Body(missing, "No video is available right now. Please try again later.", 80, {720, 200}, 46);
  WideButton(missing, "NoVideoOK", "btn_blue", "OK", {0.5f, 0}, {0, 120}, [c] { c->CloseDialogNotAvailableADS(); },
             {380, 160});

  SceneObject& soon = Dialog(canvas, "ComingSoon", "Coming Soon", {880, 700});
  ui.commingSoon = &soon;
  // The number of levels is typed into the text, so it has to be kept equal by hand to the 350 in
  // the game's declaration.
  Body(soon, "You joined every dot of all 350 levels!\nNew levels are on their way.", 95, {760, 240}, 48);
  WideButton(soon, "ComingSoonOK", "btn_green", "Home", {0.5f, 0}, {0, 120}, [c] { c->CloseCommingSoon(); },
             {400, 160});

  SceneObject& failed = Dialog(canvas, "LevelFailed", "Oops", {880, 700});
  ui.levelFailed = &failed;
  // The message is kept by pointer so that the default sentence can be replaced, for example by
  // the reason a level gave when it failed to load.
  ui.levelFailedText = &Body(failed, "This level could not be loaded.", 80, {760, 200}, 48);
  WideButton(failed, "FailedLevels", "btn_blue", "Levels", {0.5f, 0}, {-190, 120},
             [c] {
               // The failure dialog is closed before the level select is opened, so it is not left
               // standing over the list.
               c->CloseLevelFailed();
               c->ClickToLevelSelect();
             },
             {340, 160});
  WideButton(failed, "FailedHome", "btn_orange", "Home", {0.5f, 0}, {190, 120}, [c] { c->ClickToMenu(); }, {340, 160});

  SceneObject& lose = Dialog(canvas, "GameOver", "Try Again", {860, 640});
  ui.gameOverUI = &lose;
  gm.levelTextInUIGameLose = &Body(lose, "Level 1", 40, {600, 100}, 60);
}

void BuildWin(SceneObject& canvas, UIController& ui, GameManager& gm) {
  SceneObject& win = Dialog(canvas, "WinPanel", "Level Complete!", {900, 960});
  ui.winGameUI = &win;
  gm.levelTextInUIGameWin = &Body(win, "Level 1", 230, {600, 100}, 64);
  UiKit::Image(win, "Coin", "hub/coin", {0.5f, 0.5f}, {-120, 40}, {150, 150});
  // Like the hint's price, the reward is turned into text once, at build time.
  UiKit::Label(win, "Reward", "+" + std::to_string(gm.CoinGetToWin), 110, {0.5f, 0.5f}, {80, 40}, {280, 150}, kGold)
      .outlineColor = Color(0.4f, 0.2f, 0, 0.6f);
  UIController* c = &ui;
  auto& next =
      WideButton(win, "Next", "btn_green", "Next", {0.5f, 0}, {0, 150}, [c] { c->CloseWinGame(); }, {480, 180});
  engine::BackKey::SetRole(next, engine::ButtonRole::Close);  // the panel's only way on

  // The confetti belongs to the canvas and not to the win panel, so it does not move when the
  // panel slides, and being created later it falls in front of it.
  auto& confetti = UiKit::Image(canvas, "Confetti", kArt + "confetti", {0.5f, 1}, {0, 500}, {1080, 540});
  // With the pivot on its top edge the picture begins 500 above the screen; its height of 540
  // leaves just the lowest 40 in view at the start.
  confetti.rectTransform().pivot = {0.5f, 1};
  confetti.object().AddComponent<ConfettiBurst>();
  auto& hide = confetti.object().AddComponent<ActiveFalseOthers>();
  hide.duration = 2.f;
  ui.confetti = &confetti.object();
  confetti.object().SetActive(false);
}

void BuildLoading(SceneObject& canvas) {
  auto& bg = UiKit::FillImage(canvas, "TrazelLoading", kArt + "background");
  // While the loading panel is up, it catches the taps meant for the screens under it.
  bg.raycastTarget = true;
  SceneObject& o = bg.object();
  UiKit::Image(o, "Logo", kArt + "logo", {0.5f, 0.5f}, {0, 260}, {540, 320});
  UiKit::Label(o, "Title", "Dot Path", 110, {0.5f, 0.5f}, {0, 0}, {800, 150}).outlineColor =
      Color(0.3f, 0.1f, 0.3f, 0.6f);
  auto& track = UiKit::Image(o, "Slider", kArt + "slider_bg", {0.5f, 0.5f}, {0, -300}, {640, 50});
  // The inset of 6 on each side leaves 628 by 38 of the 640 by 50 track for the fill, so the track
  // shows as a rim.
  auto& fillArea = UiKit::Fill(track.object(), "FillArea", 6, 6, 6, 6);
  auto& fill = UiKit::FillImage(fillArea, "Fill", kArt + "slider_fill");
  auto& slider = track.object().AddComponent<Slider>();
  slider.fillRect = &fill.rectTransform();
  // The slider serves as a progress bar, so the player must not be able to drag it.
  slider.interactable = false;
  UiKit::Label(o, "Loading", "Loading...", 48, {0.5f, 0.5f}, {0, -380}, {500, 70});
  o.AddComponent<LoadScene>().slider = &slider;
}

}  // namespace

// The order of these calls is the drawing order: later screens cover earlier ones, so the dialogs
// open over the menu and the level select, and the loading panel lies over everything. A new
// screen has to be added at the place where it should be drawn.
void BuildTrazelUI(SceneObject& root, UIController& ui, GameManager& gm) {
  SceneObject& canvas = UiKit::Canvas(root, "TrazelUI", 10);
  BuildPlay(canvas, ui, gm);
  BuildLevelSelect(canvas, ui, gm);
  BuildMainMenu(canvas, ui, gm);
  BuildDialogs(canvas, ui, gm);
  BuildWin(canvas, ui, gm);
  BuildLoading(canvas);
}

}  // namespace Trazel
