/*
 * Builds the play scene and connects the game to the engine and the hub. RegisterMonkey stores the
 * builders, the loading template, the skin callbacks and the resets; nothing is shown until one of
 * them is invoked. BuildPlayScene then creates the world and the canvas, and BuildScreen and
 * BuildPopups put their widgets into the fields of a GameManager that is kept inactive until they
 * are done. Clicks find that manager again through GM(), except on the pause panel, whose buttons
 * call their own component.
 */
#include "games/monkey/Monkey.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Templates.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/monkey/AnimationButton.hpp"
#include "games/monkey/GameController.hpp"
#include "games/monkey/GameManager.hpp"
#include "games/monkey/LevelParts.hpp"
#include "games/monkey/LevelPartsRegistry.hpp"
#include "games/monkey/LoadScene.hpp"
#include "games/monkey/MenuTemplate.hpp"
#include "games/monkey/PopUpPauseGame.hpp"
#include "games/monkey/SoundManager.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/PortraitCamera.hpp"
#include "hub/services/SceneCamera.hpp"
#include "hub/services/Toast.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::Monkey {
using namespace engine;

namespace {
const Color kInk = Color::Hex("#4a2a10");
// Adds the folder of this game's pictures: Art("star") gives "monkey/art/star". Sprites shared
// with the hub are passed with their full "hub/" path instead.
std::string Art(const std::string& name) { return "monkey/art/" + name; }

// Asks Exists first, so Instance is not called without a manager. Callers get null in that case
// and must check for it.
GameManager* GM() { return GameManager::Exists() ? GameManager::Instance() : nullptr; }

// The button stores which method to call, not which manager: the manager is looked up at the
// click, and the click is dropped if there is none.
Button& Btn(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 pos, Vec2 size,
            void (GameManager::*fn)()) {
  return UiKit::Button<AnimationButton>(parent, name, sprite, anchor, pos, size, [fn] {
    if (GameManager* gm = GM()) (gm->*fn)();
  });
}

// A captioned button of fixed size, anchored to the centre of its parent. The 480 by 110 label
// leaves 20 units free on each side of the 520 by 150 button, so longer captions need a smaller
// font.
Button& Wide(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 pos,
             void (GameManager::*fn)(), const std::string& sprite = "hub/button_green") {
  auto& b = Btn(parent, name, sprite, {0.5f, 0.5f}, pos, {520, 150}, fn);
  UiKit::Label(b.object(), "Text", caption, 60, {0.5f, 0.5f}, {0, 4}, {480, 110}).outlineColor = Color(0, 0, 0, 0.35f);
  return b;
}

// Makes a hidden full-screen popup. The returned object is the one to show and hide, dim included;
// content is the framed panel inside it, where the caller places its widgets. Only the height
// varies between popups.
SceneObject& Panel(SceneObject& canvas, const std::string& name, const std::string& title, float height,
                   SceneObject*& content) {
  SceneObject& o = UiKit::Fill(canvas, name);
  UiKit::Dim(o, "Dim", 0.6f);
  auto& panel = UiKit::Image(o, "TopBar", "hub/panel", {0.5f, 0.5f}, {0, 0}, {940, height});
  // Stretches the middle and keeps the corners, using the border that RegisterMonkey sets for this
  // sprite. That lets one picture serve panels from 700 to 1250 high.
  panel.type = Image::Type::Sliced;
  UiKit::Label(panel.object(), "Title", title, 84, {0.5f, 1}, {0, -100}, {860, 120}, kInk);
  content = &panel.object();
  o.SetActive(false);
  return o;
}

// Builds what is visible during play. The texts are placeholders that the manager overwrites
// through the stored pointers.
void BuildScreen(SceneObject& canvas, GameManager& gm) {
  SceneObject& in = UiKit::Fill(canvas, "InGameCanvas");
  gm.InGameCanvas = &in;
  auto& bar = UiKit::Image(in, "Bar", Art("top_bar"), {0.5f, 1}, {0, -95}, {1080, 190});
  (void)bar;
  // The four corner buttons share y -95, the middle of the 190-high bar. On each side they are 150
  // apart and 140 wide, which leaves 10 units between them.
  Btn(in, "Home", "hub/btn_home", {0, 1}, {95, -95}, {140, 140}, &GameManager::Home);
  Btn(in, "Pause", Art("btn_pause"), {0, 1}, {245, -95}, {140, 140}, &GameManager::OpenPopupPauseGame);
  Btn(in, "Replay", Art("btn_replay"), {1, 1}, {-245, -95}, {140, 140}, &GameManager::LoseReplay);
  Btn(in, "Skip", Art("btn_skip"), {1, 1}, {-95, -95}, {140, 140}, &GameManager::SkipLevel);
  gm.levelText = &UiKit::Label(in, "LevelText", "LEVEL 001", 64, {0.5f, 1}, {0, -70}, {400, 90});
  gm.levelText->outlineColor = Color(0.2f, 0.1f, 0, 0.7f);
  gm.rescued = &UiKit::Label(in, "Rescued", "0/3", 46, {0.5f, 1}, {-90, -140}, {170, 60}, Color::Hex("#fff3b0"));
  gm.targetAll = &UiKit::Label(in, "TargetAll", "4/4", 46, {0.5f, 1}, {110, -140}, {170, 60}, Color::Hex("#b8f5b0"));
  UiKit::Image(in, "RescuedIcon", Art("monkey_0"), {0.5f, 1}, {-185, -140}, {52, 60});
  UiKit::Image(in, "StarIcon", Art("star"), {0.5f, 1}, {20, -140}, {54, 54});
  // Wired by a lambda instead of Btn, but with the same lookup and null check at the click.
  auto& coins = UiKit::Button<AnimationButton>(in, "FreeCoins", "hub/coin_bar", {0.5f, 1}, {0, -250}, {300, 90}, [] {
    if (GameManager* g = GM()) g->GetCoinAds();
  });
  UiKit::Image(coins.object(), "Coin", "hub/coin", {0, 0.5f}, {45, 0}, {70, 70});
  gm.coinPlayer = &UiKit::Label(coins.object(), "CoinText", "0", 48, {0.5f, 0.5f}, {25, 2}, {200, 70});
  // Tutorial panels take no touches.
  auto& hint = UiKit::Label(in, "Popup", "Drag the rope's end onto the car's hook!", 50, {0.5f, 0}, {0, 820},
                            {980, 140}, Color::White());
  hint.outlineColor = Color(0, 0, 0, 0.6f);
  // Otherwise the 980 by 140 label would catch touches that begin on it, among them the drag its
  // own text asks for.
  hint.raycastTarget = false;
  gm.popup = &hint.object();
  // The three hints occupy the same place, so showing two at once would print one text over the
  // other. They are created active; choosing which one is visible is left to the manager.
  auto& tap = UiKit::Label(in, "HandTutorial", "Tap anywhere to send a monkey!", 50, {0.5f, 0}, {0, 820}, {980, 140});
  tap.outlineColor = Color(0, 0, 0, 0.6f);
  tap.raycastTarget = false;
  gm.hand_Tutorial = &tap.object();
  auto& save = UiKit::Label(in, "TutorialSave", "Send monkeys past a trapped friend to take it along!", 46, {0.5f, 0},
                            {0, 820}, {1000, 140});
  save.outlineColor = Color(0, 0, 0, 0.6f);
  save.raycastTarget = false;
  gm.tutorialSave = &save.object();
}

// Each Panel call points p at the new panel, so all widgets of one popup must be added before the
// next call. A line moved below it would land in the wrong popup.
void BuildPopups(SceneObject& canvas, GameManager& gm) {
  SceneObject* p = nullptr;
  gm.winPopup = &Panel(canvas, "WinPopUp", "LEVEL COMPLETE", 1250, p);
  gm.winLevelName = &UiKit::Label(*p, "LevelName", "LEVEL 1", 56, {0.5f, 1}, {0, -200}, {600, 80}, kInk);
  for (int i = 0; i < 3; ++i) {
    // The x values come out as -250, 0 and 250, and the middle star sits 30 higher than its
    // neighbours.
    const Vec2 at{-250.f + 250.f * static_cast<float>(i), i == 1 ? -370.f : -400.f};
    UiKit::Image(*p, "StarSlot" + std::to_string(i + 1), Art("star_slot"), {0.5f, 1}, at, {200, 200});
    // The star lies exactly over its slot and is created after it, so hiding or shrinking the star
    // uncovers the empty slot. The array counts from 0 while the object names count from 1:
    // starList[0] is "Star1".
    gm.starList[i] =
        &UiKit::Image(*p, "Star" + std::to_string(i + 1), Art("star"), {0.5f, 1}, at, {200, 200}).transform();
  }
  // Between the stars and the coins line under it, clear of both at every frame size.
  auto& coinBar = UiKit::Image(*p, "CoinBar", "hub/coin_bar", {0.5f, 0.5f}, {0, 65}, {420, 110});
  UiKit::Image(coinBar.object(), "Coin", "hub/coin", {0, 0.5f}, {60, 0}, {96, 96});
  gm.winCoinToGet = &UiKit::Label(coinBar.object(), "CoinToGet", "+ 35", 64, {0.5f, 0.5f}, {40, 2}, {260, 100},
                                  Color::Hex("#ffd54f"));
  gm.winCoinPlayer = &UiKit::Label(*p, "CoinPlayer", "0", 40, {0.5f, 0.5f}, {0, -20}, {400, 60}, kInk);
  auto& reward = Btn(*p, "Reward", "hub/button_blue", {0.5f, 0.5f}, {0, -110}, {520, 120}, &GameManager::WinReward);
  // Button, picture and caption are stored separately, so the offer can be changed or hidden
  // without rebuilding the popup.
  gm.rewardButton = &reward.object();
  gm.rewardImage = &UiKit::Image(reward.object(), "RewardImage", "hub/coin", {0, 0.5f}, {70, 0}, {90, 90});
  gm.rewardText = &UiKit::Label(reward.object(), "RewardText", "REWARDED", 48, {0.5f, 0.5f}, {40, 2}, {380, 90});
  // Kept as an object, unlike the Next button below, so that the manager can hide it.
  gm.x2Button = &Wide(*p, "X2Coin", "x2 COINS", {0, -260}, &GameManager::WinX2, "hub/button_orange").object();
  Wide(*p, "Next", "NEXT", {0, -420}, &GameManager::WinNext);
  // Anchored to the panel's bottom corners, so these two follow the panel if its height changes,
  // while the wide buttons keep their distance from its centre.
  Btn(*p, "WinReplay", Art("btn_replay"), {0, 0}, {110, 110}, {130, 130}, &GameManager::WinReplay);
  Btn(*p, "WinHome", "hub/btn_home", {1, 0}, {-110, 110}, {130, 130}, &GameManager::Home);

  gm.loseGame = &Panel(canvas, "PopUpLoseGame", "LEVEL FAILED", 1000, p);
  gm.loseLevelText = &UiKit::Label(*p, "LoseLevel", "LEVEL 1", 56, {0.5f, 1}, {0, -200}, {600, 80}, kInk);
  UiKit::Image(*p, "Sad", Art("monkey_sad"), {0.5f, 1}, {0, -380}, {180, 200});
  gm.loseGold = &UiKit::Label(*p, "Gold", "0", 44, {0.5f, 0.5f}, {0, -20}, {400, 60}, kInk);
  // The top bar's replay button calls the same method, so LoseReplay has to work in the middle of
  // a level as well as after a loss. Home is likewise reached from the top bar and from the win,
  // lose and coming-soon popups.
  Wide(*p, "LoseReplay", "REPLAY", {0, -140}, &GameManager::LoseReplay);
  Wide(*p, "WatchAds", "SKIP LEVEL", {0, -300}, &GameManager::LoseSkip, "hub/button_orange");
  Btn(*p, "LoseHome", "hub/btn_home", {1, 0}, {-110, 110}, {130, 130}, &GameManager::Home);

  gm.revive = &Panel(canvas, "RevivePopup", "MORE MONKEYS?", 900, p);
  gm.reviveDescription = &UiKit::Label(*p, "Description", "", 48, {0.5f, 1}, {0, -250}, {820, 140}, kInk);
  auto& ring = UiKit::Image(*p, "Ring", Art("ring_bg"), {0.5f, 0.5f}, {0, 20}, {200, 200});
  auto& fill = UiKit::Image(ring.object(), "Fill", Art("ring"), {0.5f, 0.5f}, {0, 0}, {200, 200});
  // A radial fill draws only the share of the ring set by fillAmount, over the full background
  // ring. The manager gets both the fill and the number in its middle, and has to keep the two in
  // step.
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Radial360;
  gm.reviveFill = &fill;
  gm.reviveCounting = &UiKit::Label(ring.object(), "Counting", "6", 90, {0.5f, 0.5f}, {0, 0}, {160, 140}, kInk);
  Wide(*p, "Revive", "WATCH AD", {0, -200}, &GameManager::ReviveWatch, "hub/button_orange");
  auto& no = UiKit::Button<AnimationButton>(*p, "NoThanks", "", {0.5f, 0.5f}, {0, -340}, {400, 90}, [] {
    if (GameManager* g = GM()) g->ReviveNoThanks();
  });
  // Only the text is meant to be seen: the image is drawn with zero alpha but stays in place as
  // the button's touch area.
  no.object().GetComponent<Image>()->color = Color(1, 1, 1, 0);
  UiKit::Label(no.object(), "Text", "No, thanks", 46, {0.5f, 0.5f}, {0, 0}, {400, 80}, kInk);

  gm.pauseGame = &Panel(canvas, "PopUpPauseGame", "PAUSED", 1150, p);
  // The panel is already inactive here, so the component's fields are filled before it is first
  // shown.
  auto& pause = gm.pauseGame->AddComponent<PopUpPauseGame>();
  // Its top edge below the level's name.
  auto& frame = UiKit::Image(*p, "PreviewFrame", "hub/panel", {0.5f, 1}, {0, -350}, {520, 240});
  frame.type = Image::Type::Sliced;
  frame.color = Color::Hex("#7a4a20");
  // Smaller than its frame by 30 in both directions, which leaves a rim of 15 units around the
  // preview.
  pause.image = &UiKit::Image(frame.object(), "Preview", Art("bg1"), {0.5f, 0.5f}, {0, 0}, {490, 210});
  pause.levelText = &UiKit::Label(*p, "LevelText", "LEVEL 1", 56, {0.5f, 1}, {0, -190}, {600, 80}, kInk);
  auto& gold = UiKit::Image(*p, "Gold", "hub/coin_bar", {0.5f, 0.5f}, {0, 40}, {360, 100});
  UiKit::Image(gold.object(), "Coin", "hub/coin", {0, 0.5f}, {50, 0}, {80, 80});
  pause.gold_ = &UiKit::Label(gold.object(), "Text", "0", 52, {0.5f, 0.5f}, {30, 2}, {220, 80});
  // Makes a button bound to the pause component and returns its transform, which is the type the
  // component's fields hold. The outer lambda may capture by reference because it is used only
  // inside this function; the click handler outlives it and therefore takes target and fn by
  // value.
  auto pauseButton = [&](const std::string& name, const std::string& caption, Vec2 at, const std::string& sprite,
                         void (PopUpPauseGame::*fn)()) -> Transform* {
    PopUpPauseGame* target = &pause;
    auto& b = UiKit::Button<AnimationButton>(*p, name, sprite, {0.5f, 0.5f}, at, {520, 140},
                                             [target, fn] { (target->*fn)(); });
    UiKit::Label(b.object(), "Text", caption, 58, {0.5f, 0.5f}, {0, 4}, {480, 110}).outlineColor =
        Color(0, 0, 0, 0.35f);
    return &b.transform();
  };
  // The buttons are 160 apart and 140 high, so 20 units separate them. The lowest ends at -500,
  // inside the panel's lower edge at -575.
  pause.ContinueBtn = pauseButton("Resume", "CONTINUE", {0, -110}, "hub/button_green", &PopUpPauseGame::Resume);
  pause.RestartBtn = pauseButton("Restart", "RESTART", {0, -270}, "hub/button_blue", &PopUpPauseGame::Replay);
  pause.HomeBtn = pauseButton("PauseHome", "HOME", {0, -430}, "hub/button_orange", &PopUpPauseGame::Home);

  gm.commingSoon = &Panel(canvas, "CommingSoon", "COMING SOON", 700, p);
  // Midway between the title and the button.
  UiKit::Label(*p, "Text", "New levels are on the way!", 52, {0.5f, 0.5f}, {0, 60}, {800, 100}, kInk);
  Wide(*p, "SoonHome", "HOME", {0, -150}, &GameManager::Home);
}
}  // namespace

// Creates the objects first and starts the manager last, since its fields point to widgets of the
// canvas and to the background.
void BuildPlayScene() {
  SceneObject::Create("Utils").AddComponent<Utils>();
  auto& camera = SceneCamera::Create("Main Camera", Color::Hex("#8fd3ff"));
  camera.transform().SetPosition({0, 0, -10});
  PortraitCamera::Apply(&camera);

  SceneObject& bg = SceneObject::Create("Background");
  auto& bgr = bg.AddComponent<SpriteRenderer>();
  bgr.SetSprite(Art("bg1"));
  // A low order that keeps the background behind every sprite with an order above -20.
  bgr.sortingOrder = -20;

  SceneObject& sound = SceneObject::Create("SoundManager");
  auto& sm = sound.AddComponent<SoundManager>();
  sm.soundEffect = &CreateSoundChannel(sound, "SFX");
  sm.musicEffect = &CreateSoundChannel(sound, "Music");

  SceneObject& canvas = UiKit::Canvas("MonkeyUI", 10);
  SceneObject& managerObj = SceneObject::Create("GameManager");
  // Keeps the manager from starting while its fields are still null. It must be switched off
  // before the component is added, because an active object could start it at once.
  managerObj.SetActive(false);
  auto& gm = managerObj.AddComponent<GameManager>();
  // Lets the sound manager ask about the level without holding a pointer to it. The level is
  // looked up at each call, so a replaced level is followed. With no manager or no level the
  // answer is a default LevelNow; otherwise the first value is true, followed by the pause and end
  // flags.
  sm.levelNow = [] {
    const GameController* gc = GameManager::Exists() ? GameManager::Instance()->level() : nullptr;
    return gc ? SoundManager::LevelNow{true, gc->pause, gc->end} : SoundManager::LevelNow{};
  };
  gm.background = &bgr;
  BuildScreen(canvas, gm);
  BuildPopups(canvas, gm);
  // Built after the other popups, so the offer is drawn over them.
  BuildGet3Stars(canvas);
  if (!Toast::Instance()) Toast::Build(canvas);
  managerObj.SetActive(true);
}

// Has to run before the template or one of the scenes is requested, because they are found by the
// names registered here.
void RegisterMonkey() {
  // Sets a border of 80 on each side; the sliced panels of both the play scene and the menu depend
  // on it.
  Sprites::SetBorder("hub/panel", 80, 80, 80, 80);
  // Runs for each new copy of the template and builds the loading view under the root it is given.
  Templates::Register(kTemplatePath, [](SceneObject& root) {
    root.SetName("MONKEY");
    SceneObject& canvas = UiKit::Canvas(root, "MonkeyLoading", 20);
    UiKit::FillImage(canvas, "Splash", Art("bg1"));
    UiKit::Label(canvas, "Title", "MONKEY ROPE", 110, {0.5f, 0.5f}, {0, 300}, {1000, 160}).outlineColor =
        Color(0.3f, 0.15f, 0, 0.8f);
    UiKit::Image(canvas, "Logo", Art("monkey_0"), {0.5f, 0.5f}, {0, 0}, {280, 320});
    UiKit::Image(canvas, "BarBack", "hub/progress_bg", {0.5f, 0.5f}, {0, -300}, {700, 60});
    // Same place and size as the bar behind it, so the filled part grows over the empty track. It
    // starts at 0 and is moved through the slider field of LoadScene.
    auto& fill = UiKit::Image(canvas, "Bar", "hub/progress_fill", {0.5f, 0.5f}, {0, -300}, {700, 60});
    fill.type = Image::Type::Filled;
    fill.fillAmount = 0;
    // The slider is assigned after AddComponent has returned, so LoadScene cannot rely on it while
    // it is being added.
    root.AddComponent<LoadScene>().slider = &fill;
  });
  SceneManager::Register(Utils::PLAYSCENE, [](Scene&) { BuildPlayScene(); });
  RegisterLevelParts();
  RegisterMenu();
  // Gives the shop four callbacks for the monkey skins: whether one is unlocked, which one is in
  // use, selecting one, and loading the saved data. Ids cross this border as text, so skin 2 is
  // reported as "2".
  GM_Utils::RegisterSkinOwner(TypeItem::MONKEY_SKIN,
                              SkinOwner{Utils::IsUnlockSkin, [] { return std::to_string(Utils::skin); },
                                        [](const std::string& id) {
                                          // The hub hands numbers as text; anything else selects nothing.
                                          try {
                                            // Text without a leading number, or with one too large
                                            // for int, makes stoi throw. The catch swallows that,
                                            // so a bad id leaves the current skin as it is instead
                                            // of breaking the shop.
                                            const int v = std::stoi(id);
                                            // Valid skins are 0 to 5: "5" is selected, while "6"
                                            // and "-1" parse correctly but are ignored. A new skin
                                            // needs this limit raised.
                                            if (v >= 0 && v < 6) Utils::SKIN(v);
                                          } catch (...) {
                                          }
                                        },
                                        Utils::LoadData});
  // Covers state that would otherwise survive the scene. GameManager takes two calls, one for its
  // statics and one for its instance; the menu's statics are reset by the entry that RegisterMenu
  // adds.
  StaticResets::Add("monkey", [] {
    Utils::ResetStatics();
    GameManager::ResetStatics();
    GameManager::ResetInstance();
    SoundManager::ResetInstance();
  });
}

}  // namespace Quorvale::Monkey
