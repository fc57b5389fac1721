/*
 * Builds the light game's whole interface in code: the playing screen, then the panels that lie
 * over it. Small helpers give buttons, panels and titles a common look, and each Build function
 * creates one screen, adds its component and fills in the component's pointers. BuildLightScreen
 * calls them and hands the results to UIController, while the clock and tutorial line go to
 * PuzzleManager. Clicks run back either through a panel's own component and its PanelWays, or
 * straight to UIController. The handlers hold plain references and pointers, so the controller
 * must outlive the buttons.
 */
#include "games/light/LightPanels.hpp"

#include <functional>
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/BackKey.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/light/AnimationButton.hpp"
#include "games/light/GetMoreTime.hpp"
#include "games/light/LevelErrorPanel.hpp"
#include "games/light/LevelSelect.hpp"
#include "games/light/LoseComponent.hpp"
#include "games/light/PauseComponent.hpp"
#include "games/light/PuzzleManager.hpp"
#include "games/light/Rate.hpp"
#include "games/light/TimeCounting.hpp"
#include "games/light/UIController.hpp"
#include "games/light/WinComponent.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::Brenlow::Puzzle {
using namespace engine;
using namespace UI;

namespace {
const Color kGold = Color::Hex("#FFD45C");
const Color kPale = Color::Hex("#DCE4FF");
constexpr Vec2 kMid{0.5f, 0.5f};

// Sprite names in this code are given without the folder, which is added here.
std::string Art(const std::string& name) { return "Light/art/" + name; }

// Goes through AnimationButton, so buttons made here share the click sound and swell.
Button& GameButton(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 pos,
                   Vec2 size, std::function<void()> onClick) {
  return UiKit::Button<AnimationButton>(parent, name, Art(sprite), anchor, pos, size, std::move(onClick));
}

// The options of a wide button, so a call names only what differs from the defaults. Designated
// initializers must follow the declaration order: anchor, size, video.
struct Wide {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 size{560, 170};
  bool video = false;
};

Button& WideButton(SceneObject& parent, const std::string& name, const std::string& sprite, const std::string& caption,
                   Vec2 pos, std::function<void()> onClick, Wide w = {}) {
  const bool video = w.video;
  Button& b = GameButton(parent, name, sprite, w.anchor, pos, w.size, std::move(onClick));
  // The caption box follows the button's size: 560 x 170 leaves 420 x 110, and the 400 x 130 Skip
  // button leaves 260 x 70. With a video icon at the left the caption moves 40 units right to make
  // room.
  auto& label =
      UiKit::Label(b.object(), "Text", caption, 62, kMid, {video ? 40.f : 0.f, 8}, {w.size.x - 140, w.size.y - 60});
  label.outlineColor = Color(0, 0, 0, 0.35f);
  if (video) UiKit::Image(b.object(), "Video", Art("video"), {0, 0.5f}, {90, 8}, {96, 72});
  return b;
}

Image& Panel(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
  auto& img = UiKit::Image(parent, name, Art("panel"), kMid, pos, size);
  // Sliced drawing keeps the corners in shape while one picture serves panels from 820 x 1100 to
  // 900 x 1160.
  img.type = Image::Type::Sliced;
  return img;
}

Text& Title(SceneObject& parent, const std::string& text, Vec2 pos, int size = 76, Color color = Color::White()) {
  auto& t = UiKit::Label(parent, "Title", text, size, kMid, pos, {820, 120}, color);
  t.outlineColor = Color(0, 0, 0, 0.4f);
  return t;
}

// Besides building the playing screen, this fills in pointers on two owners: labels and the root
// go to the controller, the clock and tutorial line to the manager.
void BuildMainGame(SceneObject& canvas, UIController& ui, PuzzleManager& pm) {
  SceneObject& main = UiKit::Fill(canvas, "MainGame");
  ui.mainGame = main.GetComponent<RectTransform>();
  UiKit::Image(main, "TopBar", Art("topbar"), {0.5f, 1}, {0, -130}, {1080, 260});
  GameButton(main, "BtnPause", "btn_pause", {0, 1}, {120, -125}, {170, 170}, [&ui] { ui.OnShowPause(); });
  GameButton(main, "BtnHome", "btn_home", {1, 1}, {-120, -125}, {170, 170}, [&ui] { ui.BackMENU(); });
  ui.levelName = &UiKit::Label(main, "LevelName", "Level: 1", 64, {0.5f, 1}, {0, -78}, {560, 90});
  ui.levelName->outlineColor = Color(0, 0, 0, 0.4f);
  auto& pill = UiKit::Image(main, "ClockPill", Art("pill"), {0.5f, 1}, {0, -186}, {340, 100});
  pill.type = Image::Type::Sliced;
  UiKit::Image(pill.object(), "ClockIcon", Art("clock"), {0, 0.5f}, {60, 0}, {76, 76});
  auto& clock = UiKit::Label(pill.object(), "Clock", "00:00", 60, kMid, {34, 2}, {220, 86});
  // This is the level's own clock. It sits on the label it writes to, and GetMoreTime later
  // reaches it through PuzzleManager to add time.
  auto& tc = clock.object().AddComponent<TimeCounting>();
  tc.timeText = &clock;
  pm.timeCounting = &tc;
  ui.counting = &UiKit::Label(main, "Counting", "Counting: 0", 50, {0, 0}, {270, 230}, {460, 90}, kPale);
  WideButton(main, "BtnSkip", "btn_purple", "Skip", {-240, 230}, [&ui] { ui.WatchVideoToSkipLevel(); },
             {.anchor = {1, 0}, .size = {400, 130}, .video = true});
  auto& tutorial = UiKit::Label(main, "TutorialText", "Tap the pipe under the hand to turn it and light the bulb!", 54,
                                {0.5f, 0}, {0, 420}, {900, 150}, kGold);
  tutorial.outlineColor = Color(0, 0, 0, 0.5f);
  // Starts hidden; the manager gets the whole object, so it can switch the line on and off.
  tutorial.object().SetActive(false);
  pm.textTutorial = &tutorial.object();
}

// The ways on from the panels, into the screen that opens them.
PanelWays WaysOf(UIController& ui) {
  return {.join = [&ui] { ui.JoinGame(); },
          .reset = [&ui] { ui.ResetGame(); },
          .home = [&ui] { ui.BackMENU(); },
          .lose = [&ui] { ui.OnShowLose(); },
          .chooser = [&ui] { ui.OnShowLevelSelect(); }};
}

// Hands WinComponent separate transforms for the rays, panel, trophy group and two buttons. The
// buttons hang on the root, not the panel, so moving or scaling the panel does not carry them
// along.
WinComponent& BuildWin(SceneObject& canvas, const PanelWays& ways) {
  SceneObject& root = UiKit::Fill(canvas, "Win");
  UiKit::Dim(root, "Dim", 0.6f);
  auto& win = root.AddComponent<WinComponent>();
  win.ways = ways;
  auto& rays = UiKit::Image(root, "Particle", Art("rays"), kMid, {0, 330}, {900, 900});
  win.particle = &rays.transform();
  auto& panel = Panel(root, "Content", {0, -60}, {900, 1160});
  win.content = &panel.transform();
  auto& ribbon = UiKit::Image(panel.object(), "Ribbon", Art("ribbon"), {0.5f, 1}, {0, -10}, {860, 200});
  Title(ribbon.object(), "Level Complete!", {0, 12}, 72);
  win.counting = &UiKit::Label(panel.object(), "WinCounting", "COUNTING: 0", 54, kMid, {0, -40}, {700, 80}, kPale);
  // Groups the trophy and its text under one transform, so both move and scale together.
  SceneObject& yolo = UiKit::Rect(root, "YoloPlayer", kMid, {0, 210}, {800, 420});
  UiKit::Image(yolo, "Trophy", Art("trophy"), kMid, {0, 60}, {300, 300});
  win.yoloText = &UiKit::Label(yolo, "YoloText", "", 50, kMid, {0, -150}, {780, 90});
  win.yoloPlayer = &yolo.transform();
  WinComponent* w = &win;
  win.nextBtn = &WideButton(root, "WinNext", "btn_green", "Next", {0, -300}, [w] { w->ContinueOnClick(); }).transform();
  win.watchAds =
      &WideButton(root, "WinContinue", "btn_orange", "Continue", {0, -490}, [w] { w->OnADSClicked(); }).transform();
  // Hidden only once everything is wired; the pause, level, more-time and lose screens end the
  // same way.
  root.SetActive(false);
  return win;
}

// As on the win screen, the buttons are the root's children. They are also collected in pause.btn,
// in the order Resume, Restart, Levels, Sound, Home, so a new button must be pushed there too to
// be handled with the rest.
PauseComponent& BuildPause(SceneObject& canvas, const PanelWays& ways) {
  SceneObject& root = UiKit::Fill(canvas, "Pause");
  UiKit::Dim(root, "Dim", 0.6f);
  auto& pause = root.AddComponent<PauseComponent>();
  pause.ways = ways;
  auto& panel = Panel(root, "Content", {0, 0}, {820, 1100});
  Title(panel.object(), "Paused", {0, 440}, 84, kGold);
  pause.content = &panel.transform();
  PauseComponent* p = &pause;
  pause.btn.push_back(
      &WideButton(root, "PauseResume", "btn_green", "Resume", {0, 230}, [p] { p->Resume(); }).transform());
  pause.btn.push_back(
      &WideButton(root, "PauseRestart", "btn_blue", "Restart", {0, 40}, [p] { p->Restart(); }).transform());
  pause.btn.push_back(
      &WideButton(root, "PauseLevels", "btn_purple", "Levels", {0, -150}, [p] { p->LevelSelect(); }).transform());
  auto& soundBtn = GameButton(root, "PauseSound", "sound_on", kMid, {-140, -360}, {180, 180}, [p] { p->SoundBtn(); });
  // The button's own image is kept along with both sound sprites, so the icon can be changed
  // without building the button again.
  pause.btnSound = soundBtn.object().GetComponent<Image>();
  pause.soundOn = Sprites::Load(Art("sound_on"));
  pause.soundOff = Sprites::Load(Art("sound_off"));
  pause.btn.push_back(&soundBtn.transform());
  pause.btn.push_back(
      &GameButton(root, "PauseHome", "btn_home", kMid, {140, -360}, {180, 180}, [p] { p->Home(); }).transform());
  root.SetActive(false);
  return pause;
}

// Lays out one page of level slots. The count of 30 here is what LevelSelect::ReadPages takes as
// the page size, so changing it changes the paging as well as the grid.
LevelSelect& BuildLevelSelect(SceneObject& canvas, UIController& ui, const PanelWays& ways) {
  SceneObject& root = UiKit::Fill(canvas, "LevelSelect");
  auto& bg = UiKit::FillImage(root, "Background", Art("background"));
  // The background takes touches itself, so taps between the buttons do not reach the game behind.
  bg.raycastTarget = true;
  auto& ls = root.AddComponent<LevelSelect>();
  ls.transformCurrent = root.GetComponent<RectTransform>();
  // Starts one default canvas width to the left, where the first OnShow slides it in from.
  ls.transformCurrent->anchoredPosition.x = -1080;
  Title(root, "Select Level", {0, 760}, 88, kGold);
  GameButton(root, "LevelBack", "btn_prev", kMid, {-420, 760}, {150, 150}, [&ui] { ui.CloseLevelSelect(); });
  for (int i = 0; i < 30; ++i) {
    // Five columns 200 apart and six rows 178 apart. Slot 0 is at (-400, 600), slot 7 at (0, 422)
    // and slot 29 at (400, -290), which leaves the page arrows at -480 clear.
    const float x = -400.f + 200.f * static_cast<float>(i % 5);
    const float y = 600.f - 178.f * static_cast<float>(i / 5);
    // A fully transparent picture serves as the touch area; the visible pictures are its children,
    // of the same size. The number in its name is the slot, not the level shown, which changes
    // with the page.
    auto& hit =
        UiKit::Image(root, "LevelButton" + std::to_string(i + 1), "", kMid, {x, y}, {170, 170}, Color(1, 1, 1, 0));
    hit.raycastTarget = true;
    SceneObject& o = hit.object();
    o.AddComponent<AnimationButton>();  // before the button, as the interface kit puts it
    auto& btn = o.AddComponent<Button>();
    btn.colorTint = false;
    auto& lb = o.AddComponent<LevelButton>();
    lb.ways = ways;
    lb.btn = &btn;
    // The three state pictures lie on the same spot, and LevelButton::Init leaves one of them
    // active.
    lb.lockedGO = &UiKit::Image(o, "Locked", Art("level_locked"), kMid, {0, 0}, {170, 170}).object();
    lb.unlockedGO = &UiKit::Image(o, "Unlocked", Art("level_unlocked"), kMid, {0, 0}, {170, 170}).object();
    lb.currentGO = &UiKit::Image(o, "Current", Art("level_current"), kMid, {0, 0}, {170, 170}).object();
    // Above the lock a locked level's picture carries in its lower right corner.
    lb.textLevel = &UiKit::Label(o, "Number", "1", 64, kMid, {0, 16}, {150, 100});
    lb.textLevel->outlineColor = Color(0, 0, 0, 0.45f);
    // The position in this list decides which level of the page the button gets.
    ls.levelButtons.push_back(&lb);
  }
  // The arrows get no handler here; LevelSelect::Start adds theirs.
  ls.previous = &GameButton(root, "PagePrevious", "btn_prev", kMid, {-330, -480}, {150, 150}, nullptr);
  ls.next = &GameButton(root, "PageNext", "btn_next", kMid, {330, -480}, {150, 150}, nullptr);
  ls.pageText = &UiKit::Label(root, "PageText", "1 / 9", 64, kMid, {0, -480}, {320, 100});
  // The tutorial is level 0 and has no slot in the grid, hence its own button.
  WideButton(root, "LevelTutorial", "btn_orange", "Tutorial", {0, -665}, [&ui] { ui.JoinTutorialGame(); });
  root.SetActive(false);
  return ls;
}

// Unlike on the win and pause screens, the buttons are children of the panel, because GetMoreTime
// slides content sideways and they have to travel with it.
GetMoreTime& BuildMoreTime(SceneObject& canvas, const PanelWays& ways) {
  SceneObject& root = UiKit::Fill(canvas, "MoreTime");
  UiKit::Dim(root, "Dim", 0.65f);
  auto& more = root.AddComponent<GetMoreTime>();
  more.ways = ways;
  auto& panel = Panel(root, "Content", {0, 0}, {900, 1120});
  more.content = &panel.rectTransform();
  Title(panel.object(), "Time's up!", {0, 440}, 88, kGold);
  UiKit::Image(panel.object(), "ClockIcon", Art("clock"), kMid, {0, 230}, {220, 220});
  auto& count = UiKit::Label(panel.object(), "Counting", "06", 120, kMid, {0, 40}, {300, 150});
  count.outlineColor = Color(0, 0, 0, 0.45f);
  // A second clock, separate from the level's, so counting down the offer leaves the level's time
  // alone. The label's "06" matches kDecideSeconds in the "SS" format.
  auto& tc = count.object().AddComponent<TimeCounting>();
  tc.timeText = &count;
  tc.format = "SS";
  more.timeCounting = &tc;
  UiKit::Label(panel.object(), "Offer", "Watch a video for 60 more seconds", 44, kMid, {0, -100}, {780, 120}, kPale);
  GetMoreTime* m = &more;
  WideButton(panel.object(), "MoreTimeWatch", "btn_green", "+60 s", {0, -280}, [m] { m->ContinueGet60s(); },
             {.video = true});
  // Tells BackKey that this button is the refusal, so the role must move along if the buttons are
  // rearranged.
  engine::BackKey::SetRole(
      WideButton(panel.object(), "MoreTimeSkip", "btn_red", "No, thanks", {0, -460}, [m] { m->Skip(); }),
      engine::ButtonRole::NoThanks);
  root.SetActive(false);
  return more;
}

// The home button belongs to the panel and follows it, while Replay hangs on the root and is
// handed to LoseComponent as a transform of its own.
LoseComponent& BuildLose(SceneObject& canvas, const PanelWays& ways) {
  SceneObject& root = UiKit::Fill(canvas, "Lose");
  UiKit::Dim(root, "Dim", 0.65f);
  auto& lose = root.AddComponent<LoseComponent>();
  lose.ways = ways;
  auto& rays = UiKit::Image(root, "Particle", Art("rays"), kMid, {0, 250}, {800, 800}, Color(0.6f, 0.7f, 1.f, 0.6f));
  lose.particle = &rays.transform();
  auto& panel = Panel(root, "Content", {0, 0}, {880, 900});
  lose.content = &panel.transform();
  Title(panel.object(), "Out of time!", {0, 320}, 88, kGold);
  UiKit::Image(panel.object(), "Lamp", Art("lamp_off"), kMid, {0, 90}, {300, 300});
  UiKit::Label(panel.object(), "LoseText", "The bulbs stayed dark. Try again!", 50, kMid, {0, -110}, {760, 120}, kPale);
  LoseComponent* l = &lose;
  GameButton(panel.object(), "LoseHome", "btn_home", kMid, {-330, -300}, {150, 150}, [l] { l->Home(); });
  lose.replay =
      &WideButton(root, "LoseReplay", "btn_green", "Replay", {60, -300}, [l] { l->Replay(); }, {.size = {480, 160}})
           .transform();
  root.SetActive(false);
  return lose;
}

// The game's popup button: a wide one with its caption, else an icon.
Button& PopupButton(SceneObject& panel, const UiKit::PopupButton& b, std::function<void()> onClick) {
  // An empty caption selects the icon form. The wide form passes on anchor and size but leaves
  // video at false, so popup buttons carry no video icon.
  if (b.caption.empty()) return GameButton(panel, b.name, b.sprite, b.anchor, b.pos, b.size, std::move(onClick));
  return WideButton(panel, b.name, b.sprite, b.caption, b.pos, std::move(onClick),
                    {.anchor = b.anchor, .size = b.size});
}

// The counterpart of Title for MessagePopup, which takes a description instead of a parent. Box
// and outline repeat the values in Title, so a change to one look needs the other changed too.
UiKit::PopupLabel PanelTitle(const std::string& text, Vec2 pos, int size) {
  return {"Title", text, size, kMid, pos, {820, 120}, kGold, Color(0, 0, 0, 0.4f)};
}

// Describes the popup as data and lets MessagePopup build it, then fills in what Rate needs. The
// handlers receive the popup itself, so they need no captured pointer.
Rate& BuildRate(SceneObject& canvas) {
  auto parts = UiKit::MessagePopup<Rate>(
      canvas,
      {.name = "RatePopup",
       .sprite = Art("panel"),
       .size = {900, 900},
       .title = PanelTitle("Enjoying the lights?", {0, 320}, 72),
       .body = UiKit::PopupLabel{"Text", "Give us five stars!", 52, kMid, {0, 200}, {760, 90}, kPale}},
      {{{"RateNow", "btn_green", "Rate", kMid, {0, -140}, {560, 170}}, [](Rate& r) { r.RateClicked(); }},
       {{"RateLater", "btn_blue", "Later", kMid, {0, -320}, {560, 170}}, [](Rate& r) { r.Later(); }}},
      PopupButton);
  Rate& rate = parts.popup;
  rate.content = &parts.panel.rectTransform();
  // Buttons are picked by their place in the list above: 0 is Rate and 1 is Later. Reordering the
  // list without changing these lines would swap them.
  rate.rate = &parts.buttons[0]->transform();
  rate.later = &parts.buttons[1]->transform();
  // Five stars 150 apart, centred on the panel: x runs -300, -150, 0, 150, 300. They are stored
  // from left to right.
  for (int i = 0; i < 5; ++i)
    rate.star.push_back(&UiKit::Image(parts.panel.object(), "Star" + std::to_string(i + 1), Art("star_on"), kMid,
                                      {-300.f + 150.f * static_cast<float>(i), 50}, {130, 130})
                             .transform());
  return rate;
}

// Built like the rate popup, but with its own darker dim and with ways on, since both of its
// buttons leave the panel.
LevelErrorPanel& BuildLevelError(SceneObject& canvas, const PanelWays& ways) {
  auto parts = UiKit::MessagePopup<LevelErrorPanel>(
      canvas,
      {.name = "LevelError",
       .dim = Color(0, 0, 0, 0.7f),
       .sprite = Art("panel"),
       .size = {900, 900},
       .title = PanelTitle("Oops!", {0, 330}, 88),
       .body = UiKit::PopupLabel{"Message", "", 44, kMid, {0, 90}, {780, 300}, kPale}},
      {{{"LevelErrorNext", "btn_green", "Next level", kMid, {0, -160}, {560, 170}},
        [](LevelErrorPanel& e) { e.Next(); }},
       {{"LevelErrorHome", "btn_blue", "Home", kMid, {0, -340}, {560, 170}}, [](LevelErrorPanel& e) { e.Home(); }}},
      PopupButton);
  parts.popup.ways = ways;
  // OnShow writes the level number into this label each time, so the body text given above is only
  // a start value.
  parts.popup.message = parts.body;
  // Kept as an object rather than a button because OnShow hides it whole at the last level. It
  // relies on the Next button being first in the list.
  parts.popup.nextButton = &parts.buttons[0]->object();
  return parts.popup;
}
}  // namespace

void BuildLightScreen(SceneObject& canvas, UIController& ui, PuzzleManager& pm) {
  BuildMainGame(canvas, ui, pm);
  // One set of ways is copied into the panels that need it. Its functions look at the controller
  // only when called, so it can be made before the panel pointers below are set.
  const PanelWays ways = WaysOf(ui);
  ui.levelSelect = &BuildLevelSelect(canvas, ui, ways);
  ui.winComponent = &BuildWin(canvas, ways);
  ui.pauseComponent = &BuildPause(canvas, ways);
  ui.getMoreTime = &BuildMoreTime(canvas, ways);
  ui.loseComponent = &BuildLose(canvas, ways);
  ui.rate = &BuildRate(canvas);
  ui.levelError = &BuildLevelError(canvas, ways);
}

}  // namespace Quorvale::Brenlow::Puzzle
