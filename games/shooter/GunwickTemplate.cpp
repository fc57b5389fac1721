// The game's root template "Game/GUNWICK" and the code-built parts: the bullet and the blood splash.
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "games/shooter/GW_Bullets.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Gun.hpp"
#include "games/shooter/GW_LevelSelect.hpp"
#include "games/shooter/GW_Popups.hpp"
#include "games/shooter/GW_Props.hpp"
#include "games/shooter/GW_Sound.hpp"
#include "games/shooter/Gunwick.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/SceneCamera.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::Gunwick {

namespace {

using engine::Color;
using engine::SceneObject;
using V2 = engine::Vec2;

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
  return engine::AudioClip::Load("sounds/shooter/" + name);
}

const Color kInk = Color::Hex("#2b2d42");
const Color kGold = Color::Hex("#ffb703");

// Makes a picture button, or a text button when there is a caption, and gives it the press
// animation. The click handler is added afterwards because it needs the animation component, which
// can only be added once the button exists.
engine::Button& GameButton(SceneObject& parent, const std::string& name, const std::string& sprite,
                           const std::string& caption, V2 anchor, V2 pos, V2 size, std::function<void()> onClick) {
  auto& b = caption.empty() ? UiKit::Button(parent, name, sprite, anchor, pos, size, {})
                            : UiKit::TextButton(parent, name, sprite, caption, 54, anchor, pos, size, {});
  auto& fx = b.object().AddComponent<AnimationButton>();
  b.onClick.AddListener([&fx, onClick = std::move(onClick)] {
    // The press feedback starts before the handler, which may close the popup the button is on.
    fx.Press();
    onClick();
  });
  return b;
}

engine::RectTransform* RectOf(SceneObject& o) { return o.GetComponent<engine::RectTransform>(); }

// Builds the win popup and hands the parts it changes later to the component as references. The
// banner and the main buttons hang on the root, outside the panel; the stars, counters and reward
// hang on the panel. The other popup builders follow the same pattern: build, wire, hide, then
// give the popup to the manager.
void BuildWin(SceneObject& canvas, GameManager& gm) {
  auto [win, root, panel] =
      UiKit::Popup<WinPopup>(canvas, "WinGame", 0.6f, "Panel", "Gunwick/ui/panel", {0, 60}, {900, 1100});
  auto& banner = UiKit::Image(root, "Banner", "Gunwick/ui/banner_win", {0.5f, 0.5f}, {0, 560}, {980, 230});
  UiKit::Label(banner.object(), "Title", "LEVEL CLEARED!", 70, {0.5f, 0.5f}, {0, 10}, {900, 120}, Color::White());
  win.banner.Reset(RectOf(banner.object()));
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x -200, 0 and 200, measured from the panel's top centre; the middle one
    // sits 30 higher than its neighbours.
    float x = (static_cast<float>(i) - 1) * 200.f;
    auto& s = UiKit::Image(panel.object(), "Star " + std::to_string(i + 1), "Gunwick/ui/star_dark", {0.5f, 1},
                           {x, i == 1 ? -190.f : -220.f}, {180, 180});
    s.ShowsLater("Gunwick/ui/star");
    win.starList.emplace_back(s);
  }
  win.textWin.Reset(&UiKit::Label(panel.object(), "LevelNumber", "1", 64, {0.5f, 1}, {0, -370}, {600, 90}, kInk));
  auto& killedRow = UiKit::Rect(panel.object(), "Killed", {0.5f, 0.5f}, {-190, 20}, {300, 120});
  UiKit::Image(killedRow, "Icon", "Gunwick/ui/skull", {0.5f, 0.5f}, {-70, 0}, {100, 100});
  win.killed.Reset(&UiKit::Label(killedRow, "Text", "x1", 60, {0.5f, 0.5f}, {70, 0}, {180, 100}, kInk));
  win.killedRect.Reset(RectOf(killedRow));
  auto& moneyRow = UiKit::Rect(panel.object(), "Money", {0.5f, 0.5f}, {190, 20}, {300, 120});
  UiKit::Image(moneyRow, "Icon", "hub/coin", {0.5f, 0.5f}, {-70, 0}, {100, 100});
  win.money.Reset(&UiKit::Label(moneyRow, "Text", "x10", 60, {0.5f, 0.5f}, {70, 0}, {180, 100}, kGold));
  win.moneyRect.Reset(RectOf(moneyRow));
  auto& reward = UiKit::Rect(panel.object(), "Reward", {0.5f, 0.5f}, {0, -230}, {700, 240});
  // Sliced drawing uses the border set in RegisterGunwickTemplate, so the corners keep their shape
  // at this size.
  UiKit::Image(reward, "Back", "Gunwick/ui/reward_back", {0.5f, 0.5f}, {0, 0}, {700, 240}).type =
      engine::Image::Type::Sliced;
  win.reward_Text.Reset(&UiKit::Label(reward, "Text", "REWARDED", 48, {0.5f, 0.5f}, {-120, 50}, {420, 70}, kInk));
  win.rewarded_Image.Reset(&UiKit::Image(reward, "Picture", "hub/coin", {0.5f, 0.5f}, {-250, -40}, {140, 110}));
  // A structured binding cannot be captured by a lambda before C++20, so the handlers take a plain
  // pointer. The other popup builders do the same.
  WinPopup* w = &win;
  // The handler is empty here; the button goes to the popup through reward_GetItBtn.
  auto& getIt = GameButton(reward, "GetIt", "hub/button_orange", "GET IT", {0.5f, 0.5f}, {120, -40}, {380, 120}, [] {});
  win.reward_GetItBtn.Reset(&getIt);
  win.reward_Content.Reset(RectOf(reward));
  auto& next = GameButton(root, "Next", "hub/button_green", "NEXT", {0.5f, 0.5f}, {150, -600}, {380, 150},
                          [w] { w->ClickNextLevel(); });
  auto& replay = GameButton(root, "Replay", "hub/button_orange", "REPLAY", {0.5f, 0.5f}, {-250, -600}, {300, 150},
                            [w] { w->ClickReplayLevel(); });
  win.nextBtn.Reset(RectOf(next.object()));
  win.replayBtn.Reset(RectOf(replay.object()));
  // Home stays at hand over the popups, where the play screen has it.
  GameButton(root, "Home", "hub/btn_home", "", {0, 1}, {100, -110}, {130, 130}, [&gm] { gm.Home(); });
  // The position in the list equals the number in the picture's name: entry 3 is gun_3.
  for (int g = 0; g < 8; ++g) win.reward_Skin.push_back("Gunwick/guns/gun_" + std::to_string(g));
  // Hidden only after everything is built and wired, so the popup is complete when it is first
  // shown.
  root.SetActive(false);
  gm.WinGame.Reset(&win);
}

// Replay and skip go through the popup component, while Home calls the manager directly.
void BuildLose(SceneObject& canvas, GameManager& gm) {
  auto [lose, root, panel] =
      UiKit::Popup<LosePopup>(canvas, "LoseGame", 0.6f, "Panel", "Gunwick/ui/panel", {0, 60}, {860, 760});
  auto& banner = UiKit::Image(root, "Banner", "Gunwick/ui/banner_lose", {0.5f, 0.5f}, {0, 380}, {980, 230});
  UiKit::Label(banner.object(), "Title", "LEVEL FAILED", 70, {0.5f, 0.5f}, {0, 10}, {900, 120}, Color::White());
  lose.banner.Reset(RectOf(banner.object()));
  UiKit::Image(panel.object(), "Face", "Gunwick/ui/lose_face", {0.5f, 0.5f}, {0, 40}, {280, 280});
  UiKit::Label(panel.object(), "LevelCaption", "LEVEL", 48, {0.5f, 0}, {-60, 110}, {200, 80}, kInk);
  lose.levelText.Reset(&UiKit::Label(panel.object(), "LevelNumber", "1", 56, {0.5f, 0}, {90, 110}, {160, 80}, kInk));
  LosePopup* l = &lose;
  auto& replay = GameButton(root, "Replay", "hub/button_green", "REPLAY", {0.5f, 0.5f}, {0, -420}, {460, 150},
                            [l] { l->ReplayGame(); });
  auto& skip = GameButton(root, "Skip", "hub/button_orange", "SKIP", {0.5f, 0.5f}, {0, -600}, {460, 140},
                          [l] { l->SkipGame(); });
  // Capturing the parameter by reference reaches the manager itself, not this function's local
  // name for it, so the handler stays valid after the return for as long as the manager lives.
  GameButton(root, "Home", "hub/btn_home", "", {0, 1}, {100, -110}, {130, 130}, [&gm] { gm.Home(); });
  lose.replayBtn.Reset(RectOf(replay.object()));
  lose.skipBtn.Reset(RectOf(skip.object()));
  root.SetActive(false);
  gm.LoseGame.Reset(&lose);
}

void BuildSettings(SceneObject& canvas, GameManager& gm) {
  auto [st, root, panel] =
      UiKit::Popup<SettingsPopup>(canvas, "Settings", 0.6f, "Panel", "Gunwick/ui/panel", {0, 0}, {820, 820});
  UiKit::Label(panel.object(), "Title", "SETTINGS", 72, {0.5f, 1}, {0, -90}, {700, 110}, kInk);
  // Holds pointers to the popup's own reference members, so one loop can build a row and fill the
  // right pair. A new setting needs a line in the table and two members in the popup.
  struct Row {
    const char* name;
    const char* caption;
    engine::Ref<engine::Text>* text;
    engine::Ref<engine::Button>* toggle;
  };
  Row rows[] = {{"music", "MUSIC", &st.musicText, &st.musicToggle},
                {"sfx", "SOUND", &st.sfxText, &st.sfxToggle},
                {"vibration", "VIBRATION", &st.vibrationText, &st.vibrationToggle}};
  // The three rows land at y 140, -10 and -160, measured from the panel's centre.
  float y = 140;
  for (auto& r : rows) {
    r.text->Reset(&UiKit::Label(panel.object(), std::string(r.name) + "Text", r.caption, 56, {0.5f, 0.5f}, {-140, y},
                                {400, 90}, kInk));
    // Built without a click handler; the popup receives the toggle through its reference. Each
    // starts with the "on" picture, whatever the stored setting is.
    r.toggle->Reset(&UiKit::Button(panel.object(), std::string(r.name) + "Toggle", "hub/toggle_on", {0.5f, 0.5f},
                                   {220, y}, {200, 100}, {}));
    y -= 150;
  }
  SettingsPopup* s = &st;
  GameButton(panel.object(), "Close", "hub/btn_close", "", {1, 1}, {-70, -70}, {110, 110}, [s] { s->Close(); });
  GameButton(panel.object(), "BackToMenu", "hub/button_orange", "HOME", {0.5f, 0}, {0, 110}, {400, 130},
             [s] { s->BackToMenu(); });
  root.SetActive(false);
  gm.settingPopup.Reset(&st);
}

void BuildRewardedGun(SceneObject& canvas, GameManager& gm) {
  auto [rg, root, panel] =
      UiKit::Popup<RewardedGun>(canvas, "RewardedGun", 0.6f, "Container", "Gunwick/ui/panel", {0, 0}, {820, 760});
  UiKit::Label(panel.object(), "Title", "NEW GUN!", 72, {0.5f, 1}, {0, -90}, {700, 110}, kInk);
  // The popup keeps a reference to this image; gun_2 is just the picture it is built with.
  rg.guns.Reset(&UiKit::Image(panel.object(), "Gun", "Gunwick/guns/gun_2", {0.5f, 0.5f}, {0, 40}, {420, 210}));
  RewardedGun* r = &rg;
  GameButton(panel.object(), "Watch", "hub/button_green", "GET IT", {0.5f, 0}, {0, 130}, {420, 140},
             [r] { r->WatchADSToGetGun(); });
  GameButton(panel.object(), "Close", "hub/btn_close", "", {1, 1}, {-70, -70}, {110, 110}, [r] { r->OnClose(); });
  rg.container.Reset(RectOf(panel.object()));
  root.SetActive(false);
  gm.rewardedGuns.Reset(&rg);
}

// Builds the level chooser. The level buttons are not made here: the popup gets a function that
// makes one for a given slot, along with the two callbacks that lead out of the menu.
void BuildChooser(SceneObject& canvas, GameManager& gm) {
  auto [chooser, root, panel] =
      UiKit::Popup<Bullet_LevelSelect>(canvas, "SelectLevel", 0.7f, "Panel", "Gunwick/ui/panel", {0, 0}, {960, 1500});
  UiKit::Label(panel.object(), "Title", "LEVELS", 72, {0.5f, 1}, {0, -90}, {700, 110}, kInk);
  SceneObject& grid = UiKit::Rect(panel.object(), "Levels", {0.5f, 0.5f}, {0, 0}, {840, 1000});
  chooser.containLevel.Reset(RectOf(grid));
  // It captures nothing, so it can be stored and called long after this function has returned.
  chooser.levelPrefab = [](SceneObject& parent, int slot) -> Bullet_LevelButton& {
    // Five columns and six rows, centred on the grid: slot 0 is at (-330, 412.5), slot 7 at (0,
    // 247.5) and slot 29 at (330, -412.5). Buttons of 145 at steps of 165 leave gaps of 20 and
    // just fit the 840 by 1000 area; a slot from 30 on would fall below it.
    float x = (static_cast<float>(slot % 5) - 2.f) * 165.f, y = (2.5f - static_cast<float>(slot / 5)) * 165.f;
    auto& b = UiKit::Button(parent, "Level " + std::to_string(slot + 1), "Gunwick/ui/level_locked", {0.5f, 0.5f},
                            {x, y}, {145, 145}, {});
    auto& lb = b.object().AddComponent<Bullet_LevelButton>();
    lb.button.Reset(&b);
    lb.background.Reset(b.object().GetComponent<engine::Image>());
    lb.text.Reset(&UiKit::Label(b.object(), "Text", "1", 54, {0.5f, 0.5f}, {0, 0}, {140, 100}, Color::White()));
    // The label covers most of the button, so it must let touches through to it.
    lb.text->raycastTarget = false;
    return lb;
  };
  // Both arrows are made without an action of their own and passed to the popup as references.
  chooser.Previous.Reset(
      &GameButton(panel.object(), "Previous", "Gunwick/ui/btn_prev", "", {0.5f, 0}, {-300, 130}, {150, 150}, [] {}));
  chooser.Next.Reset(
      &GameButton(panel.object(), "Next", "Gunwick/ui/btn_next", "", {0.5f, 0}, {300, 130}, {150, 150}, [] {}));
  Bullet_LevelSelect* c = &chooser;
  GameButton(panel.object(), "Close", "hub/btn_close", "", {1, 1}, {-70, -70}, {110, 110}, [c] { c->BackToGame(); });
  auto& splash = UiKit::Image(panel.object(), "Splash", "Gunwick/ui/flash", {0.5f, 0.5f}, {0, 0}, {840, 1000});
  // The splash lies over the whole level grid; as a touch target it would block the buttons even
  // while invisible.
  splash.raycastTarget = false;
  splash.color.a = 0;
  chooser.splashImage.Reset(&splash);
  chooser.playLevel = [] { GameStats::OpenAnimationLoading(); };
  // The callback may outlive the manager, so it holds a checked reference instead of a raw pointer
  // and does nothing once the manager is gone.
  engine::Ref<GameManager> manager(gm);
  chooser.backToGame = [manager] {
    if (manager) manager->ResumeFromMenu();
  };
  root.SetActive(false);
  gm.selectLevelMenu.Reset(&chooser);
}

// Builds the curtain for level changes: a full-screen cover with the logo at its centre. It
// belongs to GameStats, unlike the popups, which belong to the manager.
void BuildCurtain(SceneObject& canvas, GameStats& stats) {
  SceneObject& root = UiKit::Fill(canvas, "Curtain");
  auto& ea = root.AddComponent<EventAnimation>();
  auto& cover = UiKit::FillImage(root, "Top", "Gunwick/ui/curtain");
  ea.top.Reset(&cover);
  ea.icon.Reset(&UiKit::Image(root, "Icon", "Gunwick/ui/logo", {0.5f, 0.5f}, {0, 0}, {360, 360}));
  root.SetActive(false);
  stats.open.Reset(&ea);
}

// Builds the play screen's controls first, then the popups, and the curtain last. All share one
// canvas, so the order of the calls is also the order of its children; moving a call can change
// what covers what.
void BuildInterface(SceneObject& root, GameStats& stats, GameManager& gm) {
  SceneObject& canvas = UiKit::Canvas(root, "Canvas", 10);
  GameManager* g = &gm;
  GameButton(canvas, "Home", "hub/btn_home", "", {0, 1}, {100, -110}, {130, 130}, [g] { g->Home(); });
  GameButton(canvas, "Settings", "Gunwick/ui/btn_settings", "", {1, 1}, {-100, -110}, {130, 130},
             [g] { g->OpenSetting(); });
  GameButton(canvas, "ReplayLevel", "Gunwick/ui/btn_replay", "", {1, 1}, {-250, -110}, {130, 130},
             [g] { g->ReplayClick(); });
  auto& chooserButton = GameButton(canvas, "LevelSelect", "Gunwick/ui/btn_levels", "", {0, 1}, {100, -235}, {100, 100},
                                   [g] { g->OpenSelectLevel(); });
  gm.levelSelectButton.Reset(&chooserButton.object());
  // The room between Home and Replay, less a finger's clearance each side and kept centred: a
  // three-digit level shrinks to it on one line.
  gm.outline.Reset(&UiKit::Label(canvas, "Outline", "LEVEL 1", 76, {0.5f, 1}, {3, -115}, {400, 120}, kInk));
  // The outline is a dark copy of this label, 3 to the right and 5 lower, and is made first so
  // that it lies behind. Both need the same size and font size to line up.
  gm.LevelName.Reset(
      &UiKit::Label(canvas, "LevelName", "LEVEL 1", 76, {0.5f, 1}, {0, -110}, {400, 120}, Color::White()));
  gm.outline->wrap = gm.LevelName->wrap = false;
  auto& coinPanel = UiKit::Image(canvas, "CoinPanel", "Gunwick/ui/coin_panel", {0.5f, 1}, {0, -225}, {300, 90});
  coinPanel.type = engine::Image::Type::Sliced;
  coinPanel.raycastTarget = false;
  UiKit::Image(coinPanel.object(), "Coin", "hub/coin", {0, 0.5f}, {55, 0}, {70, 70}).raycastTarget = false;
  gm.coin.Reset(&UiKit::Label(coinPanel.object(), "Text", "0", 50, {0.5f, 0.5f}, {30, 0}, {200, 80}, kGold));
  gm.coinPanel.Reset(&coinPanel.object());
  // Icons are 62 apart from x 70, so they stand at 70, 132, 194 and so on, with gaps of 14. They
  // are added from left to right, so the list's order matches the screen.
  for (int i = 0; i < Rules::kMaxBulletIcons; ++i) {
    auto& icon = UiKit::Image(canvas, "Bullet " + std::to_string(i + 1), "Gunwick/ui/bullet", {0, 1},
                              {70.f + 62.f * static_cast<float>(i), -330}, {48, 96});
    icon.raycastTarget = false;
    gm.bulletsList.emplace_back(icon);
  }
  // Makes a hidden message ribbon. It sits over the play area, so neither the picture nor its text
  // takes touches. The canvas is captured by reference, which is enough because the lambda is used
  // only inside this function.
  auto banner = [&canvas](const char* name, const char* sprite, const char* text) -> SceneObject& {
    auto& b = UiKit::Image(canvas, name, sprite, {0.5f, 0.5f}, {0, 420}, {900, 200});
    b.raycastTarget = false;
    // Within the ribbon's body, which ends well inside the picture's tails.
    UiKit::Label(b.object(), "Text", text, 56, {0.5f, 0.5f}, {0, 0}, {700, 160}, Color::White()).raycastTarget = false;
    b.object().SetActive(false);
    return b.object();
  };
  gm.hostageBanner.Reset(&banner("HostageBanner", "Gunwick/ui/banner_hostage", "DON'T HIT THE HOSTAGE!"));
  gm.hostageBannerKilled.Reset(&banner("HostageKilled", "Gunwick/ui/banner_lose", "YOU HIT THE HOSTAGE!"));
  gm.ratebox.Reset(&GM_Rate::Build(canvas));
  BuildWin(canvas, gm);
  BuildLose(canvas, gm);
  BuildSettings(canvas, gm);
  BuildRewardedGun(canvas, gm);
  BuildChooser(canvas, gm);
  BuildCurtain(canvas, stats);
}

}  // namespace

// Sets the borders of the stretched pictures and registers the builders for the bullet, the blood
// and the whole game. The root's builder looks the two parts up by name, so those names must match
// in both places.
void RegisterGunwickTemplate() {
  engine::Sprites::SetBorder("Gunwick/ui/panel", 60, 60, 60, 60);
  engine::Sprites::SetBorder("Gunwick/ui/coin_panel", 40, 40, 40, 40);
  engine::Sprites::SetBorder("Gunwick/ui/reward_back", 40, 40, 40, 40);
  engine::Sprites::SetBorder("Gunwick/art/wall", 12, 12, 12, 12);
  engine::Sprites::SetBorder("Gunwick/art/steel", 14, 14, 14, 14);
  engine::Sprites::SetBorder("Gunwick/art/platform", 10, 10, 10, 10);
  engine::Sprites::SetBorder("Gunwick/art/glass", 8, 8, 8, 8);
  engine::Sprites::SetBorder("Gunwick/art/stroke", 8, 8, 8, 8);

  engine::Templates::Register("Gunwick/Parts/Bullet", [](SceneObject& b) {
    b.SetName("Bullet");
    // Bullet_ButtonObject compares this tag in its trigger handler; with another tag, a bullet
    // passing through a switch's trigger would not press it.
    b.SetTag("Bullet");
    auto& sr = b.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite("Gunwick/art/bullet");
    sr.sortingOrder = 20;
    auto& rb = b.AddComponent<engine::Rigidbody2D>();
    // With no gravity, friction or rotation and with full bounce, the bullet flies straight and
    // keeps its speed as it ricochets.
    rb.SetGravityScale(0);
    // Automatic mass is turned off first, so the mass set next is not worked out from the collider
    // instead.
    rb.SetUseAutoMass(false);
    rb.SetMass(1);
    rb.SetFreezeRotation(true);
    // A small, fast body could pass through a thin wall between two physics steps; continuous
    // detection checks the path between them.
    rb.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    auto& col = b.AddComponent<engine::CircleCollider2D>();
    col.SetRadius(0.12f);
    col.SetFriction(0);
    col.SetBounciness(1);
    auto& trail = b.AddComponent<engine::TrailRenderer>();
    trail.time = 0.18f;
    trail.SetWidth(0.16f, 0.f);
    // The last two hex digits of the end colour are its alpha, 00, so the trail fades out as it
    // narrows to nothing.
    trail.SetColors(Color::Hex("#fff3b0"), Color::Hex("#ff7b0000"));
    // One below the bullet's 20, so the trail is drawn behind it; the blood, at 15, lies under
    // both.
    trail.sortingOrder = 19;
    auto& bs = b.AddComponent<BulletScript>();
    bs.audioSource.Reset(&b.AddComponent<engine::AudioSource>());
    bs.impact = {Clip("ricochet_0"), Clip("ricochet_1")};
  });
  engine::Templates::Register("Gunwick/Parts/Blood", [](SceneObject& o) {
    o.SetName("Blood");
    auto& sr = o.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite("Gunwick/art/blood");
    sr.sortingOrder = 15;
    // Sound plays as it starts, so its source and clips have to be in place by then. With a single
    // clip, the random choice is the splash each time.
    auto& s = o.AddComponent<Sound>();
    s.audioSource.Reset(&o.AddComponent<engine::AudioSource>());
    s.clips = {Clip("splash")};
  });

  // The name must equal the templ entry in the game's declaration, by which the hub refers to this
  // template.
  engine::Templates::Register("Game/GUNWICK", [](SceneObject& root) {
    root.SetName("GUNWICK");
    auto& stats = root.AddComponent<GameStats>();
    stats.audioSource.Reset(&root.AddComponent<engine::AudioSource>());
    stats.win = Clip("win");
    stats.restart = Clip("restart");
    stats.click = Clip("click");
    stats.getSkin = Clip("get_skin");
    auto& camera = SceneCamera::Create("Gunwick Camera", Color::Hex("#8ecae6"), 9.6f, &root);
    camera.depth = 1;
    camera.object().AddComponent<ResolutionMatch>().mCamera.Reset(&camera);
    SceneObject& bg = SceneObject::Create("Background", root);
    auto& bgSprite = bg.AddComponent<engine::SpriteRenderer>();
    bgSprite.SetSprite("Gunwick/art/bg_1");
    // Far below the orders of the bullet, trail and blood, so the background stays behind them.
    bgSprite.sortingOrder = -100;
    auto& pool = SceneObject::Create("Pooling", root).AddComponent<Pooling>();
    pool.bulletPrefab = engine::Templates::Find("Gunwick/Parts/Bullet");
    auto& gm = SceneObject::Create("GameManager", root).AddComponent<GameManager>();
    gm.blood = engine::Templates::Find("Gunwick/Parts/Blood");
    gm.bg.Reset(&bgSprite);
    // Comes last because the interface's buttons and references need both the stats and the
    // manager to exist.
    BuildInterface(root, stats, gm);
  });
}

}  // namespace Quorvale::Gunwick
