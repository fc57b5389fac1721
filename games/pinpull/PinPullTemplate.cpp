// The game's root template "Game/PINPULL": loader, level manager, sounds, camera and the interface.
#include "engine/core/Templates.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/BackKey.hpp"
#include "games/pinpull/PB_GameManager.hpp"
#include "games/pinpull/PB_Loading.hpp"
#include "games/pinpull/PB_Screens.hpp"
#include "games/pinpull/PB_SoundManager.hpp"
#include "games/pinpull/PB_UIController.hpp"
#include "games/pinpull/PinPull.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/SceneCamera.hpp"
#include "hub/services/SortBall_Popup.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::PinPull {

namespace {

using engine::Color;
using engine::SceneObject;
using V2 = engine::Vec2;

// Skins are numbered from 0, so 8 covers pin_0 to pin_7. The border loop and the loading loop both
// use this count and so cover the same pictures.
constexpr int kPinSkins = 8;

// A button of the game, with the game's press effect; a caption makes it a sliced text button.
engine::Button& GameButton(SceneObject& parent, const std::string& name, const std::string& sprite,
                           const std::string& caption, V2 anchor, V2 pos, V2 size, std::function<void()> onClick) {
  if (caption.empty())
    return UiKit::Button<PB_AnimationButton>(parent, name, sprite, anchor, pos, size, std::move(onClick));
  return UiKit::TextButton<PB_AnimationButton>(parent, name, sprite, caption, 56, anchor, pos, size,
                                               std::move(onClick));
}

// The pig on an end screen: the same clips as the pig in the level, shown on an interface image.
engine::SkeletonAnimation& PigGraphic(SceneObject& parent, const std::string& sprite, V2 pos) {
  // The image is made first because the skeleton is added to its object. Callers keep the returned
  // skeleton as the screen's skeletonGraphic.
  auto& image = UiKit::Image(parent, "Pig", sprite, {0.5f, 0.5f}, pos, {270, 270});
  auto& skeleton = image.object().AddComponent<engine::SkeletonAnimation>();
  skeleton.LoadSkeletonData("pinpull/pig.anim");
  return skeleton;
}

// The end screens' ways on: the interface's splash and its closing of them.
PB_ScreenWays EndScreenWays(PB_UIController& ui) {
  // The screens hold a checked reference, so a call made after the interface is gone does nothing.
  engine::Ref<PB_UIController> to(&ui);
  // The order matters, as the two functions fill PB_ScreenWays by position: first the splash with
  // what runs under it, then the closing of the end screens.
  return {[to](std::function<void()> then) {
            if (to) to->OpenSplashScreen(std::move(then));
          },
          [to] {
            if (to) to->CloseAllUI();
          }};
}

void BuildWin(SceneObject& canvas, PB_UIController& ui) {
  // Three parts come back: the screen's component, the root that is switched on and off, and the
  // frame. Labels and pictures go into the frame, while the buttons hang on the root and are
  // placed apart from it.
  auto [win, root, frame] =
      UiKit::Popup<PB_Win>(canvas, "Win", 0.55f, "FrameImage", "pinpull/frame", {0, 120}, {880, 900});
  UiKit::Label(frame.object(), "Title", "LEVEL COMPLETE!", 78, {0.5f, 1}, {0, -110}, {800, 120}, Color::Hex("#E0468F"));
  auto& level =
      UiKit::Label(frame.object(), "Level", "LEVEL 1", 54, {0.5f, 1}, {0, -200}, {600, 80}, Color::Hex("#6B4FA0"));
  auto& pig = PigGraphic(frame.object(), "pinpull/pig_win", {0, 20});
  // Below the title's line, which runs nearly to the frame's edge.
  auto& sticker = UiKit::Image(frame.object(), "Sticker", "pinpull/sticker_stars", {1, 1}, {-90, -300}, {190, 190});
  sticker.transform().SetLocalEulerAngles({0, 0, -14});
  auto& coinIcon = UiKit::Image(frame.object(), "CoinIcon", "hub/coin", {0.5f, 0}, {-70, 130}, {110, 110});
  (void)coinIcon;
  auto& coin = UiKit::Label(frame.object(), "Coin", "x20", 72, {0.5f, 0}, {60, 130}, {220, 110}, Color::Hex("#B5650A"));
  // The click handlers capture this address, because capturing win by value would copy the
  // component.
  PB_Win* w = &win;
  auto& next =
      GameButton(root, "Next", "hub/button_green", "NEXT", {0.5f, 0.5f}, {0, -470}, {460, 150}, [w] { w->Next(); });
  // Placed 180 below NEXT, which is more than either button's height, so the two don't overlap.
  auto& video = GameButton(root, "PlayVideo", "hub/button_orange", "+20 VIDEO", {0.5f, 0.5f}, {0, -650}, {460, 140},
                           [w] { w->PlayVideo(); });
  win.FrameImage = frame.object();
  win.sticker = &sticker;
  win.stickerSprite = {"pinpull/sticker_stars", "pinpull/sticker_candy", "pinpull/sticker_heart"};
  // The image is told of each sticker in the list ahead of time, the one it starts with included.
  for (const std::string& s : win.stickerSprite) sticker.ShowsLater(s);
  win.coin = &coin;
  win.skeletonGraphic = &pig;
  win.levelLabel = &level;
  engine::BackKey::SetRole(next, engine::ButtonRole::NoThanks);  // on without the video's coins
  win.buttonNext = next.object();
  win.buttonPlayVideo = video.object();
  win.ways = EndScreenWays(ui);
  // Switched off once everything is wired; OpenWinGame brings the screen up through OnShow.
  root.SetActive(false);
  ui.winUI = &win;
}

// Built like the win screen, with REPLAY as the way on that needs no video and an added label for
// the reason of the loss.
void BuildLose(SceneObject& canvas, PB_UIController& ui) {
  auto [lose, root, frame] =
      UiKit::Popup<PB_Lose>(canvas, "Lose", 0.55f, "FrameImage", "pinpull/frame", {0, 120}, {880, 900});
  UiKit::Label(frame.object(), "Title", "OH NO!", 84, {0.5f, 1}, {0, -110}, {800, 120}, Color::Hex("#E0468F"));
  auto& level =
      UiKit::Label(frame.object(), "Level", "LEVEL 1", 54, {0.5f, 1}, {0, -200}, {600, 80}, Color::Hex("#6B4FA0"));
  auto& pig = PigGraphic(frame.object(), "pinpull/pig_angry", {0, -40});
  auto& sticker = UiKit::Image(frame.object(), "Sticker", "pinpull/sticker_cloud", {1, 1}, {-90, -250}, {190, 170});
  sticker.transform().SetLocalEulerAngles({0, 0, -14});
  PB_Lose* l = &lose;
  auto& replay = GameButton(root, "Replay", "hub/button_green", "REPLAY", {0.5f, 0.5f}, {0, -470}, {460, 150},
                            [l] { l->ReplayGame(); });
  engine::BackKey::SetRole(replay, engine::ButtonRole::NoThanks);  // again, without a video's skip
  auto& skip =
      GameButton(root, "Skip", "hub/button_orange", "SKIP", {0.5f, 0.5f}, {0, -650}, {460, 140}, [l] { l->Next(); });
  // From here the screen gets the parts it works on; a part added above but not assigned here
  // stays as built.
  lose.FrameImage = frame.object();
  lose.sticker = &sticker;
  lose.stickerSprite = {"pinpull/sticker_cloud", "pinpull/sticker_broken"};
  for (const std::string& s : lose.stickerSprite) sticker.ShowsLater(s);
  lose.skeletonGraphic = &pig;
  lose.levelLabel = &level;
  // This wording is the starting text, and the label is kept so that the screen can reach it.
  lose.reasonLabel = &UiKit::Label(frame.object(), "Reason", "The pig is still hungry!", 46, {0.5f, 0}, {0, 130},
                                   {800, 80}, Color::Hex("#6B4FA0"));
  lose.buttonReplay = replay.object();
  lose.buttonSkip = skip.object();
  lose.ways = EndScreenWays(ui);
  root.SetActive(false);
  ui.loseUI = &lose;
}

// Builds the pin offer shown ahead of some win screens. Its parts hang on the root, so their
// positions count from the popup's middle and not from the frame, which sits 60 higher. It gets no
// PB_ScreenWays, since OpenWinGame hands it what follows through OnShow.
void BuildRewarded(SceneObject& canvas, PB_UIController& ui) {
  auto [offer, root, bg] =
      UiKit::Popup<PB_Rewarded>(canvas, "Rewarded", 0.6f, "Background", "pinpull/frame", {0, 60}, {860, 900});
  auto& header =
      UiKit::Label(root, "Header", "NEW PIN!", 90, {0.5f, 0.5f}, {0, 420}, {800, 140}, Color::Hex("#E0468F"));
  // The skeleton member gets a still image here, not an animation as on the end screens.
  auto& pig = UiKit::Image(root, "Skeleton", "pinpull/pig_open_mouth", {0.5f, 0.5f}, {0, 150}, {340, 340});
  auto& pin = UiKit::Image(root, "PinSkin", "pinpull/pins/pin_1", {0.5f, 0.5f}, {0, -110}, {600, 80});
  PB_Rewarded* o = &offer;
  auto& getIt = GameButton(root, "GetIt", "hub/button_green", "GET IT", {0.5f, 0.5f}, {0, -300}, {460, 150},
                           [o] { o->GetRewardedBtnClicked(); });
  auto& close = GameButton(root, "CloseIt", "hub/btn_close", "", {0.5f, 0.5f}, {360, 440}, {110, 110},
                           [o] { o->CloseItBtnClicked(); });
  // The offer has a message popup of its own, built under its root so that it is hidden along with
  // the offer.
  auto& popup = SortBall::SortBall_Popup::Build(root);
  offer.container = root;
  offer.header = header.object();
  offer.background = bg.object();
  offer.skeleton = &pig;
  offer.pinSkin = &pin;
  offer.getIt = getIt.object();
  offer.closeIt = close.object();
  offer.popup = popup.object();
  root.SetActive(false);
  ui.rewarded = &offer;
}

// Makes a tutorial from the hub's message popup: renamed, given its text and left switched off
// until LevelStart shows it. The object is returned, not the popup component, because that is what
// lv2, lv14 and lv15 hold.
engine::Ref<SceneObject> Tutorial(SceneObject& canvas, const std::string& name, const std::string& text) {
  auto& p = SortBall::SortBall_Popup::Build(canvas);
  p.object().SetName(name);
  if (p.notifyText) p.notifyText->SetText(text);
  p.object().SetActive(false);
  return engine::Ref<SceneObject>(p.object());
}

void BuildInterface(SceneObject& root) {
  SceneObject& canvas = UiKit::Canvas(root, "Canvas", 10);
  auto& ui = canvas.AddComponent<PB_UIController>();
  // The title's slot is the room between Home and Replay, kept centred: a late level's number shrinks the
  // title rather than running it into Replay.
  ui.levelName =
      &UiKit::Label(canvas, "LevelName", "LEVEL 1", 80, {0.5f, 1}, {0, -130}, {400, 120}, Color::Hex("#7A3CC8"));
  ui.levelName->wrap = false;
  PB_UIController* u = &ui;
  // The manager is looked up when the function runs, so no pointer to it is kept and a missing
  // manager leaves the level unchanged. OnClickReplayGame passes this function to
  // OpenSplashScreen, as OnClickNextGame does with nextLevel.
  ui.replayLevel = [] {
    if (PB_GameManager* gm = PB_GameManager::Instance()) gm->ResetLevel();
  };
  ui.nextLevel = [] {
    if (PB_GameManager* gm = PB_GameManager::Instance()) gm->NextLevel();
  };
  GameButton(canvas, "Home", "hub/btn_home", "", {0, 1}, {100, -130}, {130, 130}, [u] { u->ClickHome(); });
  // Taking positions as centres, Replay at -250 is 130 wide and Skip at -100 is 150 wide, which
  // leaves 10 units between them; widening either one closes the gap.
  GameButton(canvas, "Replay", "pinpull/btn_replay_round", "", {1, 1}, {-250, -130}, {130, 130},
             [u] { u->OnClickReplayGame(); });
  GameButton(canvas, "SkipLevel", "hub/button_orange", "SKIP", {1, 1}, {-100, -130}, {150, 110},
             [u] { u->OnClickNextGame(); });
  ui.progressText = &UiKit::Label(canvas, "Progress", "0%", 64, {0.5f, 1}, {0, -240}, {400, 90}, Color::Hex("#E0468F"));
  // Built in each run; the interface's Start shows it only when the services report debug mode.
  auto& fps = UiKit::Label(canvas, "Fps", "", 36, {0, 0}, {120, 60}, {220, 60}, Color::Hex("#333333"));
  ui.fpsText = &fps;
  ui.lv2 = Tutorial(canvas, "Tutorial 2",
                    "Colored candies paint the grey ones they touch.\nThe pig eats only colored candies!");
  // Level 4's popup in spite of the member's name: LevelStart picks lv14 when level is 4.
  ui.lv14 = Tutorial(canvas, "Tutorial 4", "Pull the pins in the right order:\nsome pins hold more than candies.");
  ui.lv15 = Tutorial(canvas, "Tutorial 15", "Keep bombs, acid and ice away\nfrom the candies and the pig!");
  ui.rateUI = &GM_Rate::Build(canvas);
  BuildWin(canvas, ui);
  BuildLose(canvas, ui);
  BuildRewarded(canvas, ui);
  // Added after the screens it has to cover. Unlike the popups it stays switched on, as the
  // interface's Start begins by fading it out.
  auto& splash = UiKit::FillImage(canvas, "SplashScreen", "pinpull/background");
  ui.SplashScreen = &splash;
}

}  // namespace

// Borders are set once, at registration, while the function given to Register builds the game's
// objects under the root it receives.
void RegisterPinPullTemplate() {
  engine::Sprites::SetBorder("pinpull/wall", 20, 20, 20, 20);
  engine::Sprites::SetBorder("pinpull/frame", 40, 40, 40, 40);
  // Pins are drawn sliced by PB_StickBarrier::ApplySprite, so they need borders to keep their ends
  // in shape while the middle stretches to the pin's length.
  for (int i = 0; i < kPinSkins; ++i) engine::Sprites::SetBorder("pinpull/pins/pin_" + std::to_string(i), 14, 0, 50, 0);
  engine::Templates::Register("Game/PINPULL", [](SceneObject& root) {
    root.SetName("PINPULL");
    auto& loading = root.AddComponent<PB_Loading>();
    // Pushed in number order, so entry 3 is pin_3. ApplySprite asks for a skin by the number in
    // PINSKIN, which makes this order part of what a stored skin number means.
    for (int i = 0; i < kPinSkins; ++i) loading.pinSkin.push_back("pinpull/pins/pin_" + std::to_string(i));
    for (int i = 0; i < 4; ++i) {
      SceneObject& fx = SceneObject::Create("Burst " + std::to_string(i), root);
      // A splash of sparks where acid eats a candy; it switches itself off when its particles are gone.
      auto& ps = fx.AddComponent<engine::ParticleSystem>();
      ps.SetSprite("pinpull/burst");
      // The system neither starts by itself nor repeats; it has to be played for each splash.
      ps.playOnAwake = false;
      ps.loop = false;
      ps.duration = 0.6f;
      // With no steady emission, the burst below is the one source of particles.
      ps.rateOverTime = 0;
      ps.bursts = {engine::ParticleBurst{0.f, 14, 18, 1, 0.01f}};
      ps.shape = engine::ParticleShape::Circle;
      ps.radius = 0.2f;
      // A spark can live 0.7 s, longer than the 0.6 s duration, so the last ones outlast the
      // emission.
      ps.startLifetime = {0.4f, 0.7f};
      ps.startSpeed = {2.f, 4.f};
      ps.startSize = {0.15f, 0.35f};
      ps.startColor = Color::Hex("#B6FF3B");
      ps.startColor2 = Color::Hex("#FFE066");
      ps.randomStartColor = true;
      ps.gravityModifier = 0.5f;
      ps.sizeOverLifetime = true;
      // Sparks in the air keep their place in the world even if the pooled object is moved.
      ps.simulationSpace = engine::ParticleSimulationSpace::World;
      ps.stopAction = engine::ParticleStopAction::Disable;
      ps.sortingOrder = 30;
      // Starts in the state the Disable stop action leaves behind, so an inactive entry in the
      // pool is one that isn't playing.
      fx.SetActive(false);
      loading.particleSystemsPool.emplace_back(fx);
    }
    auto& camera = SceneCamera::Create("Pin Camera", Color::Hex("#FFE3F1"), 9.6f, &root);
    camera.depth = 1;
    camera.object().AddComponent<PB_CameraScreen>();
    SceneObject& bg = SceneObject::Create("Background", root);
    auto& bgSprite = bg.AddComponent<engine::SpriteRenderer>();
    bgSprite.SetSprite("pinpull/background");
    // The backdrop at -10 and the bursts at 30 leave the orders between them for the level's own
    // sprites.
    bgSprite.sortingOrder = -10;
    bg.transform().SetLocalScale(engine::Vec3{11.f, 11.f, 1.f});
    // An object of its own, apart from the root, because ClickHome destroys the object that
    // carries the sound manager.
    SceneObject::Create("Sound", root).AddComponent<PB_SoundManager>();
    auto& gm = SceneObject::Create("GameManager", root).AddComponent<PB_GameManager>();
    // Both lists are filled in step, so one index means one colour in each: index 1 is blue in
    // candies and in iceCandies.
    for (const char* c : {"red", "blue", "green", "yellow", "purple", "orange"}) {
      gm.data.candies.push_back(std::string("pinpull/candy_") + c);
      gm.data.iceCandies.push_back(std::string("pinpull/ice_candy_") + c);
    }
    // The interface comes last, when the loader, sounds and game manager it calls on have been
    // added.
    BuildInterface(root);
  });
}

}  // namespace Quorvale::PinPull
