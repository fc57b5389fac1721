// The glass game's menu scene "Menu_SD", built in code: the title, the chapter list, the level page,
// the settings card, the rate box and the sliding notice, with the play bar at the bottom.
#include "engine/core/ExecutionOrder.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/glassdrop/Chapters.hpp"
#include "games/glassdrop/Controller.hpp"
#include "games/glassdrop/LevelPage.hpp"
#include "games/glassdrop/Popups.hpp"
#include "games/glassdrop/RatingBox.hpp"
#include "games/glassdrop/Scenes.hpp"
#include "games/glassdrop/SoundManager.hpp"
#include "hub/services/SceneCamera.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::Shardrop {

namespace {

using engine::Color;
using engine::SceneObject;
using V2 = engine::Vec2;

const Color kInk = Color::Hex("#2D5BA8");
const Color kDeep = Color::Hex("#1D3F73");
const char* const kArt = "Shardrop/art/";

// Turns a bare picture name into its path: Art("lock") gives "Shardrop/art/lock".
std::string Art(const std::string& name) { return kArt + name; }

engine::Text& Title(SceneObject& parent, const std::string& name, const std::string& text, int size, V2 anchor, V2 pos,
                    V2 box) {
  auto& t = UiKit::Label(parent, name, text, size, anchor, pos, box, Color::White());
  t.outlineColor = kDeep;
  return t;
}

// A panel filling the middle of the screen, between the title and the play bar; hidden at first.
SceneObject& MiddlePanel(SceneObject& canvas, const std::string& name) {
  // The chapter, level and settings panels share this area, so two showing at once would lie on
  // top of each other. Being off from the start also holds back the components added to a panel
  // until it is shown.
  SceneObject& o = UiKit::Fill(canvas, name, 0, 380, 0, 300);
  o.SetActive(false);
  return o;
}

// The button handlers keep a bare pointer to the menu. That holds because the canvas is built
// under the menu's own object, so the buttons do not outlive it.
void Header(SceneObject& canvas, UIMainMenu& menu) {
  UIMainMenu* m = &menu;
  UiKit::Image(canvas, "Ribbon", Art("menu_ribbon"), {0.5f, 1}, {0, -115}, {760, 170});
  // The title keeps to the ribbon's plain middle (x 34 to 346 and y 6 to 72 of its 380 x 90), off its tails.
  Title(canvas, "Title", "GLASS DROP", 92, {0.5f, 1}, {0, -104}, {580, 112});
  auto& pill = UiKit::Image(canvas, "LevelPill", Art("menu_pill"), {0.5f, 1}, {0, -250}, {380, 90});
  // LEVEL 1 is a starting text; the menu keeps references to this label and the two below so that
  // it can rewrite them.
  menu.levelButton =
      &UiKit::Label(pill.object(), "LevelButton", "LEVEL 1", 50, {0.5f, 0.5f}, {0, 2}, {360, 80}, Color::White());
  menu.levelText = &UiKit::Label(canvas, "LevelText", "", 40, {0.5f, 1}, {0, -330}, {400, 60}, kInk);
  menu.starText = &UiKit::Label(canvas, "StarText", "", 40, {0.5f, 1}, {0, -380}, {400, 60}, kInk);
  UiKit::Button(canvas, "Home", Art("btn_home"), {0, 1}, {100, -120}, {130, 130}, [m] { m->ClickHome(); });
  UiKit::Button(canvas, "Settings", Art("btn_settings"), {1, 1}, {-100, -120}, {130, 130},
                [m] { m->ClickOpenSettings(); });
}

void PlayBar(SceneObject& canvas, UIMainMenu& menu) {
  UIMainMenu* m = &menu;
  // Above the banner's strip at the bottom.
  SceneObject& bar = UiKit::Rect(canvas, "MainPanel", {0.5f, 0}, {0, 270}, {1080, 200});
  UiKit::Button(bar, "Rate", Art("btn_rate"), {0.5f, 0.5f}, {-360, 0}, {140, 140}, [m] { m->ClickRateMe(); });
  UiKit::TextButton(bar, "Play", "hub/button_green", "PLAY", 80, {0.5f, 0.5f}, {0, 0}, {460, 170},
                    [m] { m->ClickPlay(); });
  UiKit::Button(bar, "Store", Art("btn_store"), {0.5f, 0.5f}, {360, 0}, {140, 140}, [m] { m->ClickOpenStore(); });
  menu.Main = &bar;
}

Locked& Notice(SceneObject& canvas) {
  SceneObject& root = UiKit::Fill(canvas, "LockedNotice");
  // Switched off before Locked is added, so that the slide cannot start while the panel reference
  // is still unset.
  root.SetActive(false);
  auto& dim = UiKit::Dim(root, "Dim", 0.45f);
  auto& notice = root.AddComponent<Locked>();
  Locked* n = &notice;
  // The dim layer lies behind the card, so a press beside the card closes the notice just as OK
  // does.
  dim.object().AddComponent<engine::Button>().onClick.AddListener([n] { n->ClickDisable(); });
  // Starts out of view at kHiddenY; the first showing then slides it from there to y 0, the middle
  // of the screen.
  auto& card = UiKit::Image(root, "Panel", Art("notice"), {0.5f, 0.5f}, {0, Locked::kHiddenY}, {780, 580});
  UiKit::Image(card.object(), "Lock", Art("lock"), {0.5f, 1}, {0, -110}, {150, 150});
  // Evenly spaced from the lock down to OK.
  notice.stringLocked =
      &UiKit::Label(card.object(), "LockedText", "Level Locked", 66, {0.5f, 0.5f}, {0, 10}, {700, 100}, kInk);
  UiKit::Label(card.object(), "Hint", "Win the levels before it first!", 36, {0.5f, 0.5f}, {0, -70}, {700, 60},
               Color::Hex("#5A6B80"));
  UiKit::TextButton(card.object(), "OK", "hub/button_orange", "OK", 56, {0.5f, 0}, {0, 95}, {300, 120},
                    [n] { n->ClickDisable(); });
  // Locked moves this object's RectTransform, so it has to be the card and not the root, or the
  // dim layer would slide too.
  notice.child = &card.object();
  return notice;
}

void ChapterList(SceneObject& canvas, UIMainMenu& menu, Locked& notice, SceneObject& levelPage) {
  SceneObject& panel = MiddlePanel(canvas, "ChapterPanel");
  Title(panel, "Heading", "CHAPTERS", 70, {0.5f, 1}, {0, -50}, {700, 100});
  auto& list = panel.AddComponent<Chapters>();
  // Two columns, with the fifth tile centred below. Columns are 510 apart and rows 355, so tiles
  // of 480 x 340 keep gaps of 30 and 15.
  const V2 at[5] = {{-255, 350}, {255, 350}, {-255, -5}, {255, -5}, {0, -360}};
  for (int i = 0; i < 5; ++i) {
    std::string n = std::to_string(i + 1);
    // No handler yet: the press goes to the ChapterInfor, which is added to this same tile further
    // down.
    auto& tile = UiKit::Button(panel, "Chapter" + n, Art("chapter_tile"), {0.5f, 0.5f}, at[i], {480, 340}, nullptr);
    SceneObject& t = tile.object();
    // The picture is the tile's first child image: the chapter list sets it when it wakes.
    auto& picture = UiKit::Image(t, "Picture", Art("chapter1"), {0.5f, 0.5f}, {0, 38}, {440, 236});
    auto& info = t.AddComponent<ChapterInfor>();
    info.chapter = i + 1;
    info.imageChapter = &picture;
    info.nameChapter = &UiKit::Label(t, "Name", "CHAPTER " + n, 40, {0.5f, 0.5f}, {-70, -128}, {300, 60}, kInk,
                                     engine::TextAnchor::MiddleLeft);
    // The stars' count keeps inside the tile's frame.
    UiKit::Image(t, "StarIcon", Art("star_on"), {0.5f, 0.5f}, {92, -128}, {52, 52});
    info.starGot = &UiKit::Label(t, "Stars", "0/36", 36, {0.5f, 0.5f}, {168, -128}, {100, 56}, Color::Hex("#A85A08"),
                                 engine::TextAnchor::MiddleLeft);
    // Has the picture's place and size and is made after it, so the shade covers the picture and
    // leaves the name and star count readable.
    SceneObject& lock = UiKit::Rect(t, "Lock", {0.5f, 0.5f}, {0, 38}, {440, 236});
    UiKit::FillImage(lock, "Shade", Art("chapter_shade"));
    UiKit::Image(lock, "Icon", Art("lock"), {0.5f, 0.5f}, {0, 0}, {140, 140});
    lock.SetActive(false);
    info.lockSprite = &lock;
    info.parent = &panel;
    info.levelChaper = &levelPage;
    info.lockedLevelPopup = &notice;
    ChapterInfor* ip = &info;
    tile.onClick.AddListener([ip] { ip->Click(); });
    // Both lists grow together, so entry i of each belongs to chapter i + 1. Leaving a tile out of
    // one of them would shift the pictures.
    list.chapters.emplace_back(tile);
    list.sprites.push_back(Art("chapter" + n));
  }
  menu.Chapter = &panel;
}

SceneObject& LevelPage(SceneObject& canvas, UIMainMenu& menu, Locked& notice) {
  UIMainMenu* m = &menu;
  SceneObject& panel = MiddlePanel(canvas, "LevelPanel");
  auto& page = panel.AddComponent<SetInformationLevel>();
  // Sits on the whole panel, so a page change fades the heading and arrows along with the level
  // buttons.
  page.canvasGroup = &panel.AddComponent<engine::CanvasGroup>();
  page.lockedLevelPopup = &notice;
  Title(panel, "Heading", "SELECT LEVEL", 60, {0.5f, 1}, {0, -50}, {640, 90});
  UiKit::Button(panel, "Back", "hub/btn_back", {0.5f, 1}, {-440, -50}, {110, 110},
                [m] { m->ClickBackFromLevelDetail(); });
  // The slots are made under this object when the page starts. Their grid of 5 by 6 spans 916 x
  // 1016, which fits the 960 x 1130 here.
  page.content = &UiKit::Rect(panel, "Content", {0.5f, 0.5f}, {0, -5}, {960, 1130});
  // The arrows call the page directly, as turning a page needs nothing from the menu; only Back
  // goes through m.
  SetInformationLevel* pg = &page;
  UiKit::Button(panel, "PreviousPage", Art("arrow_left"), {0.5f, 0}, {-340, 50}, {110, 100},
                [pg] { pg->ClickBackChapter(); });
  UiKit::Button(panel, "NextPage", Art("arrow_right"), {0.5f, 0}, {340, 50}, {110, 100},
                [pg] { pg->ClickNextChapter(); });
  auto& range = UiKit::Image(panel, "Range", Art("menu_pill"), {0.5f, 0}, {0, 50}, {420, 84});
  // A starting text for the first page; SetInformationLevel::SetUp writes the real range once the
  // page starts.
  page.nameChapter =
      &UiKit::Label(range.object(), "PageName", "LEVEL 1 - 30", 44, {0.5f, 0.5f}, {0, 2}, {400, 80}, Color::White());
  menu.Level = &panel;
  return panel;
}

void SettingsCard(SceneObject& canvas, UIMainMenu& menu) {
  UIMainMenu* m = &menu;
  SceneObject& panel = MiddlePanel(canvas, "SettingPanel");
  auto& card = UiKit::Image(panel, "Card", "Shardrop/art/panel", {0.5f, 0.5f}, {0, 40}, {880, 860});
  card.type = engine::Image::Type::Sliced;
  SceneObject& c = card.object();
  UiKit::Label(c, "Heading", "SETTINGS", 78, {0.5f, 1}, {0, -100}, {800, 120}, kInk);
  // The menu gets both pictures of each switch, since the rows are built without looking at the
  // current setting.
  menu.soundOn = Art("sound_on");
  menu.soundOff = Art("sound_off");
  menu.musicOn = Art("music_on");
  menu.musicOff = Art("music_off");
  // icon and text refer to the menu's own fields, so a call fills them in place. The captured
  // references are used only while this function runs; the press handler is moved into the button
  // and keeps its own copy of m.
  auto row = [&](const std::string& name, float y, engine::Ref<engine::Image>& icon, engine::Ref<engine::Text>& text,
                 std::function<void()> fn) {
    auto& b = UiKit::Button(c, name, Art("settings_row"), {0.5f, 0.5f}, {0, y}, {720, 170}, std::move(fn));
    icon = &UiKit::Image(b.object(), "Icon", "", {0, 0.5f}, {110, 0}, {120, 120});
    text = &UiKit::Label(b.object(), "Text", "", 54, {0.5f, 0.5f}, {70, 0}, {480, 100}, kInk,
                         engine::TextAnchor::MiddleLeft);
  };
  row("Sound", 130, menu.sound, menu.soundText, [m] { m->ClickSound(); });
  row("Music", -70, menu.music, menu.musicText, [m] { m->ClickMusic(); });
  UiKit::TextButton(c, "Close", "hub/button_orange", "BACK", 58, {0.5f, 0.5f}, {0, -290}, {400, 140},
                    [m] { m->ClickCloseSettings(); });
  menu.Setting = &panel;
}

void RateBoxPopup(SceneObject& canvas, UIMainMenu& menu) {
  SceneObject& root = UiKit::Fill(canvas, "RateBox");
  root.SetActive(false);
  UiKit::Dim(root, "Dim", 0.55f);
  auto& box = root.AddComponent<RatingBox>();
  RatingBox* rb = &box;
  auto& card = UiKit::Image(root, "Panel", "Shardrop/art/panel", {0.5f, 0.5f}, {0, 40}, {880, 820});
  card.type = engine::Image::Type::Sliced;
  SceneObject& c = card.object();
  UiKit::Label(c, "Heading", "RATE US", 78, {0.5f, 1}, {0, -100}, {800, 120}, kInk);
  UiKit::Label(c, "Ask", "Enjoying Glass Drop?\nTell us with five stars!", 44, {0.5f, 0.5f}, {0, 150}, {780, 140},
               Color::Hex("#5A6B80"));
  for (int i = 0; i < 5; ++i) {
    // i is captured by value, so each star reports its own index from 0 to 4; a reference would
    // point at a loop variable that is gone. The stars stand 150 apart, from x -300 to 300.
    auto& s = UiKit::Button(c, "Star" + std::to_string(i + 1), box.starGood, {0.5f, 0.5f},
                            {-300.f + 150.f * static_cast<float>(i), 0}, {130, 130}, [rb, i] { rb->ClickStar(i); });
    // Kept in the same order as the index given to ClickStar.
    box.listButtons.emplace_back(s);
  }
  box.Submit = &UiKit::TextButton(c, "Submit", "hub/button_green", "RATE NOW", 54, {0.5f, 0.5f}, {0, -170}, {460, 140},
                                  [rb] { rb->Submiting(); });
  UiKit::TextButton(c, "Cancel", "hub/button_orange", "LATER", 46, {0.5f, 0.5f}, {0, -320}, {300, 110},
                    [rb] { rb->CancelRating(); });
  // The root and not the card, so that the dim layer shows and hides with the box.
  menu.RateBox = &root;
}

void BuildMenu(engine::Scene&) {
  SceneCamera::Create("Main Camera", Color::Hex("#BFE8FF")).transform().SetPosition({0, 0, -10});
  // The game's own services, for a menu opened first; the running ones make these go again.
  SceneObject::Create("Controller").AddComponent<Controller>();
  SceneObject::Create("SoundManager").AddComponent<SoundManager>();
  SceneObject::Create("FirebaseInit").AddComponent<FirebaseInit>();

  SceneObject& menuObject = SceneObject::Create("UIMainMenu");
  menuObject.SetActive(false);  // starts once its panels are in place
  auto& menu = menuObject.AddComponent<UIMainMenu>();
  menu.main = true;
  SceneObject& canvas = UiKit::Canvas(menuObject, "Canvas", 5);
  UiKit::FillImage(canvas, "Background", Art("menu_background"));
  Header(canvas, menu);
  Locked* notice = nullptr;
  // The popups are made last so that they draw above the panels; the panels need the notice first.
  SceneObject& middle = UiKit::Fill(canvas, "Middle");
  // Middle joined the canvas before the bar and the popups, so panels put into it later still draw
  // below them.
  PlayBar(canvas, menu);
  SettingsCard(canvas, menu);
  RateBoxPopup(canvas, menu);
  notice = &Notice(canvas);
  // Each chapter tile keeps references to the level page and the notice, so both come before the
  // chapter list.
  SceneObject& levelPage = LevelPage(middle, menu, *notice);
  ChapterList(middle, menu, *notice, levelPage);
  // The components under this object start from here, with the references set above already filled
  // in.
  menuObject.SetActive(true);
}

}  // namespace

// Has to run before Menu_SD is first loaded: the scene is built by name on request, and the level
// page loads its button template by name when it starts.
void RegisterMenuScene() {
  // The chapter list numbers its tiles and sets the newest chapter before the tiles read both.
  engine::ExecutionOrder::Set<Chapters>(-50);
  RegisterLevelButtonTemplate();
  engine::SceneManager::Register("Menu_SD", BuildMenu);
}

}  // namespace Quorvale::Shardrop
