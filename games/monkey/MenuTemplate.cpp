/*
 * Builds the menu scene in code and wires it to one MenuController. BuildMenuScene makes the
 * camera, sound and an inactive canvas, then runs the Build functions in drawing order, each
 * storing the widgets it creates in the controller's fields. The canvas is switched on last, when
 * those fields are filled. Main panel clicks travel back through Op to the controller, while the
 * popups' own buttons mostly talk to the component or object of their popup. RegisterMenu ties the
 * builder to the scene's name and adds the reset of the statics.
 */
#include "games/monkey/MenuTemplate.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/BackKey.hpp"
#include "games/monkey/CutScene.hpp"
#include "games/monkey/LevelSelect.hpp"
#include "games/monkey/MenuController.hpp"
#include "games/monkey/MenuKit.hpp"
#include "games/monkey/RatingBox.hpp"
#include "games/monkey/SaveMonkey.hpp"
#include "games/monkey/SettingsBox.hpp"
#include "games/monkey/SoundManager.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/PortraitCamera.hpp"
#include "hub/services/SceneCamera.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::Monkey {
using namespace engine;
using namespace MenuKit;

namespace {

// Looked up at each click instead of being stored in the button, so the result has to be checked
// for null before use.
MenuController* Menu() { return MenuController::Instance(); }

// A menu operation for a button.
std::function<void()> Op(void (MenuController::*fn)()) {
  // Only the member pointer is captured, by value, so the function can outlive this call. A click
  // that finds no controller does nothing.
  return [fn] {
    if (MenuController* m = Menu()) (m->*fn)();
  };
}

// A counter: a pill with an icon and a number.
Text& Counter(SceneObject& parent, const std::string& name, const std::string& text, const std::string& icon,
              Vec2 pos) {
  // The two counters are placed 360 apart (195 and 555) and a pill is 330 wide, which leaves 30
  // units between them. A wider pill needs a larger step.
  auto& pill = UiKit::Image(parent, name, "hub/coin_bar", {0, 1}, pos, {330, 100});
  UiKit::Image(pill.object(), "Icon", icon, {0, 0.5f}, {48, 0}, {88, 88});
  // Shifted right to leave room for the icon on the left edge. The "0" only stands until the
  // controller writes the real number through the returned label.
  auto& t = UiKit::Label(pill.object(), text, "0", 50, {0.5f, 0.5f}, {30, 2}, {220, 80});
  return t;
}

// Everything here goes under one "Menu" object, so the controller can show or hide the whole main
// panel through a single pointer.
void BuildMainPanel(SceneObject& canvas, MenuController& mc) {
  SceneObject& menu = UiKit::Fill(canvas, "Menu");
  mc.Menu = &menu;
  mc.coinPlayerCurrent = &Counter(menu, "Coins", "coinPlayerCurrent", "hub/coin", {195, -95});
  mc.MonkeyText = &Counter(menu, "Monkeys", "MonkeyText", "monkey/art/monkey_0", {555, -95});
  Btn(menu, "ClickSound", "hub/btn_settings", {1, 1}, {-100, -100}, {150, 150}, Op(&MenuController::ClickSound));

  // The title board, hanging from two ropes.
  auto& board = UiKit::Image(menu, "Title", Art("title_board"), {0.5f, 0.5f}, {0, 560}, {900, 380});
  auto& t1 =
      UiKit::Label(board.object(), "Line1", "MONKEY", 108, {0.5f, 0.5f}, {0, 62}, {760, 140}, Color::Hex("#ffd84a"));
  t1.outlineColor = Color::Hex("#5a2d0c");
  auto& t2 =
      UiKit::Label(board.object(), "Line2", "ROPE", 110, {0.5f, 0.5f}, {0, -62}, {760, 130}, Color::Hex("#ffffff"));
  t2.outlineColor = Color::Hex("#5a2d0c");

  // A monkey swinging on its vine.
  SceneObject& swing = UiKit::Rect(menu, "Swing", {0.5f, 0.5f}, {0, 400}, {10, 10});
  // Vine and monkey hang below the swing's origin, so turning the parent moves them as one
  // pendulum. The 200-high vine centred at -100 reaches from 0 down to -200, and the monkey, 240
  // high around -250, starts at -130 and so overlaps the vine's end by 70.
  UiKit::Image(swing, "Vine", Art("vine"), {0.5f, 0.5f}, {0, -100}, {60, 200});
  UiKit::Image(swing, "Hero", "monkey/art/monkey_0", {0.5f, 0.5f}, {0, -250}, {210, 240});
  // The start angle is half of the motion: the tween goes from here to +7 in 1.4 seconds and the
  // yoyo brings it back, a full swing of 2.8 seconds. Starting at 0 would swing to one side only.
  swing.transform().SetLocalRotation(-7.f);
  Tweens::Rotate(swing.transform(), 7.f, 1.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

  auto& ribbon = UiKit::Image(menu, "LevelRibbon", Art("ribbon"), {0.5f, 0.5f}, {0, -80}, {640, 150});
  mc.levelCurrent = &UiKit::Label(ribbon.object(), "levelCurrent", "LEVEL 1", 66, {0.5f, 0.5f}, {0, 10}, {480, 90});
  mc.levelCurrent->outlineColor = Color(0.35f, 0.15f, 0, 0.9f);

  auto& play =
      Wide(menu, "PlayGame", "hub/button_green", "PLAY", 96, {0, -260}, {620, 190}, Op(&MenuController::PlayGame));
  Tweens::Scale(play.transform(), 1.05f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  Wide(menu, "OpenSelectLevel", "hub/button_blue", "LEVELS", 66, {0, -450}, {520, 140},
       Op(&MenuController::OpenSelectLevel));
  // The back key leaves the menu for the hub, as the level list's back arrow does.
  engine::BackKey::SetAction(menu, [m = &menu] {
    // Tested before anything else, so a repeated press neither deletes the sound manager again nor
    // starts a second load.
    if (SceneManager::Replacing(*m)) return;  // a second press while the hub loads
    if (SoundManager::Exists()) SoundManager::Instance()->Delete();
    SceneManager::LoadSceneAsync("MENUGAME");
  });

  // The round buttons.
  const float y = -640;
  // Four buttons stand 230 apart, at -345, -115, 115 and 345, so the row is symmetric about the
  // centre. At 160 wide they leave 70 between neighbours; a fifth button means new x values for
  // the whole row.
  Caption(
      Btn(menu, "RateMe", "hub/btn_rate", {0.5f, 0.5f}, {-345, y}, {160, 160}, Op(&MenuController::RateMe)).object(),
      "RATE");
  Caption(
      Btn(menu, "ShareNative", "hub/btn_share", {0.5f, 0.5f}, {-115, y}, {160, 160}, Op(&MenuController::ShareNative))
          .object(),
      "SHARE");
  Caption(Btn(menu, "WatchVideo", Art("btn_video"), {0.5f, 0.5f}, {115, y}, {160, 160}, Op(&MenuController::WatchVideo))
              .object(),
          "+50");
  // Starts with the locked picture. The controller keeps the button's own Image so that the cut
  // scene's callback in BuildMenuScene can swap the sprite later.
  auto& house = Btn(menu, "simulationBtn", Art("house_off"), {0.5f, 0.5f}, {345, y}, {160, 160},
                    Op(&MenuController::PlaySimulation));
  Caption(house.object(), "HOUSE");
  mc.simulationBtn = &house;
  mc.simulationImage = house.object().GetComponent<Image>();
  mc.redAlertSimulation =
      &UiKit::Image(house.object(), "redAlertSimulation", Art("red_dot"), {1, 1}, {-18, -18}, {58, 58}).object();
  mc.redAlertSimulation->SetActive(false);
}

// Popup hands back two objects: the inner panel as its result and the full-screen root through the
// last argument. The controller gets the root to open and close, while SettingsPanel gets the
// panel as its content.
void BuildSettings(SceneObject& canvas, MenuController& mc) {
  SceneObject* popup = nullptr;
  // Below the menu's two-line title, which its dim covers whole rather than its edge cutting it.
  SceneObject& panel = Popup(canvas, "settingsBox", "SETTINGS", {900, 1000}, popup);
  panel.GetComponent<RectTransform>()->anchoredPosition = {0, -80};
  mc.settingsBox = popup;
  auto& s = popup->AddComponent<SettingsPanel>();
  s.content = &panel;
  // At scale zero the panel is invisible even when the popup is active, so opening it also means
  // scaling content up.
  panel.transform().SetLocalScale(0.f);
  struct Row {
    const char* name;
    const char* label;
    const char* icon;
    // The address of the SettingsPanel member that receives this row's button, which lets one loop
    // fill three different fields.
    Button** field;
  } rows[] = {{"Music", "MUSIC", "icon_music", &s.Music},
              {"Sound", "SOUND", "icon_sound", &s.Sound},
              {"Vibrate", "VIBRATION", "icon_vibrate", &s.Vibrate}};
  // The rows land at 280, 80 and -120. With a height of 170 and a step of 200 they are 30 apart,
  // and the last one ends at -205, above the privacy button at -370.
  float y = 280;
  for (const Row& r : rows) {
    auto& back = UiKit::Image(panel, std::string(r.name) + "Row", Art("row"), {0.5f, 0.5f}, {0, y}, {760, 170});
    UiKit::Image(back.object(), "Icon", Art(r.icon), {0, 0.5f}, {85, 0}, {110, 110});
    UiKit::Label(back.object(), "Label", r.label, 56, {0, 0.5f}, {330, 2}, {360, 90}, kInk, TextAnchor::MiddleLeft);
    // Created with an empty click handler; SettingsPanel reaches the switch through the pointer
    // stored below.
    auto& b =
        UiKit::Button<AnimationButton>(back.object(), r.name, "hub/toggle_on", {1, 0.5f}, {-130, 0}, {190, 96}, {});
    b.object().GetComponent<AnimationButton>()->swell = false;
    *r.field = &b;
    y -= 200;
  }
  // The three switches share one pair of pictures, and the on picture matches the one the buttons
  // were created with.
  s.onMusic = s.onSound = s.onVibrate = "hub/toggle_on";
  s.offMusic = s.offSound = s.offVibrate = "hub/toggle_off";
  auto& privacy = Wide(panel, "Privacy", "hub/button_blue", "PRIVACY POLICY", 50, {0, -370}, {560, 130}, {});
  privacy.object().GetComponent<AnimationButton>()->swell = false;
  s.PrivacyButton = &privacy;
  auto& close = UiKit::Button<AnimationButton>(panel, "Close", "hub/btn_close", {1, 1}, {-40, -40}, {130, 130}, {});
  close.object().GetComponent<AnimationButton>()->swell = false;
  s.Close = &close;

  // The privacy panel over the settings.
  SceneObject& box = UiKit::Fill(*popup, "PrivacyBox");
  // The box is a child of the popup root, not of the settings panel, so the panel's scale does not
  // touch it. Being created later, it is drawn over the panel.
  UiKit::Dim(box, "Dim", 0.4f);
  auto& p = UiKit::Image(box, "Panel", "hub/panel", {0.5f, 0.5f}, {0, 0}, {880, 900});
  // Slicing relies on the border that RegisterMonkey sets for "hub/panel"; it keeps the corners in
  // shape at this size.
  p.type = Image::Type::Sliced;
  auto& rib = UiKit::Image(p.object(), "Ribbon", Art("ribbon"), {0.5f, 1}, {0, 0}, {720, 170});
  UiKit::Label(rib.object(), "Title", "PRIVACY", 68, {0.5f, 0.5f}, {0, 12}, {560, 100}).outlineColor =
      Color(0.35f, 0.15f, 0, 0.9f);
  UiKit::Label(p.object(), "About",
               "We keep your progress on this device only. Read how the app treats your data here:", 44, {0.5f, 0.5f},
               {0, 225}, {740, 220}, kInk);
  auto& pv = box.AddComponent<Privacy>();
  pv.privacyLink = &UiKit::Label(p.object(), "privacyLink", HubServices::kPolicyUrl, 40, {0.5f, 0.5f}, {0, 10},
                                 {760, 70}, Color::Hex("#1f6fd1"));
  pv.privacy = &Wide(p.object(), "PolicyLink", "hub/button_blue", "OPEN", 56, {0, -140}, {420, 130}, {});
  pv.Ok = &Wide(p.object(), "Ok", "hub/button_green", "OK", 56, {0, -300}, {420, 130}, {});
  s.privacyPanel = &pv;
  // Hidden last, once its fields are set; SettingsPanel holds the Privacy component through which
  // it can be opened.
  box.SetActive(false);
}

// One popup variable serves three popups: each Popup call overwrites it, so the root must be
// stored in the controller before the next call.
void BuildRateAndShare(SceneObject& canvas, MenuController& mc) {
  SceneObject* popup = nullptr;
  // The menu's popups stay between the title board's last line and the Levels button: a taller one
  // would cut their letters with its edge.
  SceneObject& panel = Popup(canvas, "ratingBox", "RATE US", {900, 800}, popup);
  mc.ratingBox = popup;
  auto& rate = popup->AddComponent<RatingBoxPopup>();
  rate.content = &panel;
  UiKit::Image(panel, "Stars", Art("stars5"), {0.5f, 0.5f}, {0, 190}, {640, 130});
  UiKit::Label(panel, "Text", "Enjoying the monkeys?\nGive us five stars!", 52, {0.5f, 0.5f}, {0, 20}, {760, 160},
               kInk);
  // These buttons call the popup's component directly rather than through the controller. The
  // pointer is captured by value because the local reference ends with this function.
  RatingBoxPopup* r = &rate;
  Wide(panel, "Rate", "hub/button_green", "RATE", 60, {0, -160}, {460, 140}, [r] { r->Rate(); });
  Wide(panel, "Later", "hub/button_orange", "LATER", 52, {0, -320}, {400, 120}, [r] { r->Later(); });

  SceneObject& share = Popup(canvas, "ShareGO", "SHARE", {900, 800}, popup);
  mc.ShareGO = popup;
  UiKit::Image(share, "Icon", "hub/btn_share", {0.5f, 0.5f}, {0, 175}, {170, 170});
  UiKit::Label(share, "Text", "Invite your friends to save\nthe monkeys with you!", 48, {0.5f, 0.5f}, {0, -10},
               {760, 140}, kInk);
  Wide(share, "Share", "hub/button_green", "SHARE", 60, {0, -190}, {460, 140}, Op(&MenuController::Share));
  // Copied for the close button. Capturing popup by reference would follow it to the house popup
  // and then dangle once this function returns.
  SceneObject* sharePopup = popup;
  Btn(share, "ShareClose", "hub/btn_close", {1, 1}, {-40, -40}, {130, 130},
      [sharePopup] { sharePopup->SetActive(false); });

  SceneObject& house = Popup(canvas, "simulationPopup", "MONKEY HOUSE", {900, 800}, popup);
  mc.simulationPopup = popup;
  popup->AddComponent<SaveMonkey>().content = &house;
  UiKit::Image(house, "House", Art("house_on"), {0.5f, 0.5f}, {0, 150}, {240, 240});
  UiKit::Label(house, "Text", "Coming soon", 64, {0.5f, 0.5f}, {0, -40}, {760, 100}, kInk);
  UiKit::Label(house, "More", "The monkeys are still building it!", 42, {0.5f, 0.5f}, {0, -120}, {760, 70}, kInk);
  SceneObject* housePopup = popup;
  Wide(house, "SimulationOk", "hub/button_green", "OK", 60, {0, -280}, {400, 130},
       [housePopup] { housePopup->SetActive(false); });
}

}  // namespace

// The order of the steps matters: the canvas's later children are drawn over earlier ones, and the
// controller must not start before its widgets exist.
void BuildMenuScene() {
  Utils::FirstRun();
  auto& camera = SceneCamera::Create("Main Camera", Color::Hex("#8fd3ff"));
  camera.transform().SetPosition({0, 0, -10});
  PortraitCamera::Apply(&camera);

  SceneObject& sound = SceneObject::Create("SoundManager");
  auto& sm = sound.AddComponent<SoundManager>();
  // Effects and music get separate channels, so one can be stopped or muted without the other.
  sm.soundEffect = &CreateSoundChannel(sound, "SFX");
  sm.musicEffect = &CreateSoundChannel(sound, "MusicSource");

  SceneObject& canvas = UiKit::Canvas("MonkeyMenu", 10);
  // Inactive while it is being filled, so that the controller does not start with null fields.
  // Anything new that it needs must be built before the canvas is switched on at the end.
  canvas.SetActive(false);
  auto& mc = canvas.AddComponent<MenuController>();
  mc.background = &UiKit::FillImage(canvas, "Background", "monkey/art/bg1");
  BuildMainPanel(canvas, mc);
  // The level select sits over the main panel, the locked popup over both.
  SceneObject& holder = UiKit::Fill(canvas, "LevelSelectHolder");
  // The holder already exists when the locked popup is created, so the popup becomes the later
  // child of the canvas and stays on top, although the level select's content is built after it.
  // Without the holder the order would be reversed.
  mc.levelSelected = &BuildLevelSelect(holder, BuildLockedPopup(canvas));
  BuildSettings(canvas, mc);
  BuildRateAndShare(canvas, mc);
  // The cut scene unlocks the house mode; the menu's button shows it unlocked.
  BuildCutScene(canvas).GetComponent<CutScene>()->onUnlocked = [menu = &mc] {
    // Reads the sprite when the unlock happens, not when the scene is built. Without an image the
    // picture change is skipped.
    if (menu->simulationImage) menu->simulationImage->SetSprite(menu->simulationActive);
  };
  // An existing toast is reused, so loading the menu again does not add a second one.
  if (!Toast::Instance()) Toast::Build(canvas);
  canvas.SetActive(true);
}

// Only stores callbacks: no menu object is created until the scene is loaded under this name.
void RegisterMenu() {
  SceneManager::Register(Utils::MENUSCENE, [](Scene&) { BuildMenuScene(); });
  // Statics outlive the scene's objects, so they need a reset of their own. The key differs from
  // the "monkey" entry that RegisterMonkey adds.
  StaticResets::Add("monkey-menu", [] {
    MenuController::ResetStatics();
    LoadSceneBtwScene::ResetStatics();
  });
}

}  // namespace Quorvale::Monkey
