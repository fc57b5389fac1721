// The code templates the glass layouts are made of: the play manager with its interface, the three
// balls, the glass, ground and planks, and the explosion.
#include "engine/core/Templates.hpp"
#include "engine/fx/SpriteShatter.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/BackKey.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/glassdrop/ACup.hpp"
#include "games/glassdrop/GameManager.hpp"
#include "games/glassdrop/GravityByClick.hpp"
#include "games/glassdrop/Popups.hpp"
#include "games/glassdrop/Props.hpp"
#include "games/glassdrop/RopeManager.hpp"
#include "games/glassdrop/Shardrop.hpp"
#include "games/glassdrop/SoundManager.hpp"
#include "games/glassdrop/Spring.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::Shardrop {

namespace {

using engine::Color;
using engine::SceneObject;
using V2 = engine::Vec2;

// Returns the new renderer so that a caller can tint it in the same statement. The orders passed
// in this file form one stack: background at -20, blocks at 1, glass at 4, balls at 6 and the
// explosion at 20.
engine::SpriteRenderer& Sprite(SceneObject& o, const std::string& sprite, int order) {
  auto& sr = o.AddComponent<engine::SpriteRenderer>();
  sr.SetSprite(sprite);
  sr.sortingOrder = order;
  return sr;
}

// One burst of confetti pieces in the world, played by the game when it is wanted.
struct Burst {
  float duration;
  int fewest, most;  // pieces
  engine::MinMax lifetime, speed, size;
  Color colour;
  int order;
};
// Sets up an emitter that stays silent until it is played: it does not start on awake, does not
// loop and has no steady rate.
engine::ParticleSystem& Confetti(SceneObject& o, const Burst& b) {
  auto& ps = o.AddComponent<engine::ParticleSystem>();
  ps.SetSprite("Shardrop/art/confetti");
  ps.playOnAwake = false;
  ps.loop = false;
  ps.duration = b.duration;
  ps.rateOverTime = 0;
  // With the rate at zero, the pieces come from this burst at time 0 alone: 40 to 50 for the win
  // panel, 12 to 16 for a ball's pop.
  ps.bursts = {engine::ParticleBurst{0.f, b.fewest, b.most, 1, 0.01f}};
  ps.startLifetime = b.lifetime;
  ps.startSpeed = b.speed;
  ps.startSize = b.size;
  ps.startColor = b.colour;
  // In world space the pieces already thrown keep their own path and do not follow the object that
  // threw them.
  ps.simulationSpace = engine::ParticleSimulationSpace::World;
  ps.sortingOrder = b.order;
  return ps;
}

// A button with the game's own press feedback (its swell and click sound).
engine::Button& Btn(SceneObject& parent, const std::string& name, const std::string& sprite, const std::string& caption,
                    V2 anchor, V2 pos, V2 size, std::function<void()> fn) {
  // An empty caption gives a picture-only button, any other a text button at size 58. Only the
  // chosen branch is evaluated, so fn is moved once although it appears in both.
  return caption.empty()
             ? UiKit::Button<AnimationButton>(parent, name, sprite, anchor, pos, size, std::move(fn))
             : UiKit::TextButton<AnimationButton>(parent, name, sprite, caption, 58, anchor, pos, size, std::move(fn));
}

// Builds a hidden popup from a full-size root, a dimming layer and a framed panel. The root is
// returned for showing and hiding the whole popup, while content receives the frame, so that
// callers place their widgets relative to the panel and not to the screen.
SceneObject& Panel(SceneObject& canvas, const std::string& name, const std::string& title, V2 size,
                   engine::Ref<SceneObject>* content) {
  SceneObject& root = UiKit::Fill(canvas, name);
  UiKit::Dim(root, "Dim", 0.55f);
  auto& frame = UiKit::Image(root, "Panel", "Shardrop/art/panel", {0.5f, 0.5f}, {0, 80}, size);
  // Slicing stretches the middle of the picture and keeps its corners in shape. It depends on the
  // border that RegisterTemplates sets for this sprite.
  frame.type = engine::Image::Type::Sliced;
  // Centred between the corner close buttons some panels carry (110 wide, 50 in), with room to spare.
  UiKit::Label(frame.object(), "Title", title, 80, {0.5f, 1}, {0, -100}, {size.x - 250, 130}, Color::Hex("#2D5BA8"));
  if (content) content->Reset(&frame.object());
  root.SetActive(false);
  return root;
}

// Tutorial: a full-screen button that closes it.
void BuildTutorial(SceneObject& canvas, GameManager& gm) {
  // The button actions hold this plain pointer and do not own the manager, so it has to live as
  // long as the buttons. BuildPlay makes both under one root.
  GameManager* g = &gm;
  auto& b = UiKit::Button(canvas, "Tutorial", "Shardrop/art/dim", {0.5f, 0.5f}, {0, 0}, {1080, 2400},
                          [g] { g->CloseDialogTutorial(); });
  // Black at 35 percent, so the level stays visible behind the hint.
  b.object().GetComponent<engine::Image>()->color = Color(0, 0, 0, 0.35f);
  engine::BackKey::SetRole(b, engine::ButtonRole::Close);
  auto& hand = UiKit::Image(b.object(), "Hand", "Shardrop/art/hand", {0.5f, 0.5f}, {0, 380}, {200, 200});
  // The hand takes no touches itself, which leaves a tap on it to the button that closes the
  // tutorial. The hint text below is set the same way.
  hand.raycastTarget = false;
  // A loop count of -1 repeats without end, and Yoyo runs each second pass backwards: the hand
  // slides from x 0 to 220 and back, 0.9 seconds each way.
  engine::Tweens::LocalMoveX(hand.transform(), 220.f, 0.9f).SetLoops(-1, engine::LoopType::Yoyo);
  auto& text = UiKit::Label(b.object(), "Hint", "Drop the ball to break glass", 64, {0.5f, 0.5f}, {0, 120}, {960, 200},
                            Color::White());
  text.raycastTarget = false;
  auto& ts = b.object().AddComponent<TutorialScript>();
  // The script gets the label by reference so that the hint's wording can be changed later.
  ts.tutorialText = &text;
  b.object().SetActive(false);
  gm.Tutorial = &b.object();
}

// The pause panel: back to the level, to the level list or home.
void BuildPause(SceneObject& canvas, GameManager& gm) {
  GameManager* g = &gm;
  engine::Ref<SceneObject> content;
  // Panel fills content during this call, so the reference may be used only after it. The other
  // panel builders follow the same order.
  SceneObject& p = Panel(canvas, "PauseGame", "PAUSED", {820, 920}, &content);
  Btn(*content, "Resume", "hub/button_green", "RESUME", {0.5f, 0.5f}, {0, 110}, {460, 140},
      [g] { g->CloseDialogPauseGame(); });
  // The three buttons are 140 high and 170 apart (110, -60, -230), which leaves gaps of 30. A
  // fourth button or a taller one needs new positions.
  Btn(*content, "Levels", "hub/button_blue", "LEVELS", {0.5f, 0.5f}, {0, -60}, {460, 140}, [g] { g->OpenScene(); });
  Btn(*content, "Home", "hub/button_orange", "HOME", {0.5f, 0.5f}, {0, -230}, {460, 140}, [g] { g->Home(); });
  gm.PauseGame = &p;
}

// The win panel: stars, the coins won, the next level, double coins by an advertisement; confetti.
void BuildWin(SceneObject& canvas, GameManager& gm) {
  GameManager* g = &gm;
  engine::Ref<SceneObject> content;
  SceneObject& p = Panel(canvas, "WinGame", "LEVEL COMPLETE!", {900, 1100}, &content);
  // The manager keeps two handles: winPanel is the frame with the widgets, WinGame is the root
  // that also carries the dimming layer.
  gm.winPanel = content;
  for (int i = 0; i < 3; ++i) {
    // The middle star sits 50 higher than its neighbours. The x positions come out at -230, 0 and
    // 230, so stars 200 wide have gaps of 30.
    float y = i == 1 ? 270.f : 220.f;
    auto& s = UiKit::Image(*content, "Star" + std::to_string(i), "Shardrop/art/star_off", {0.5f, 0.5f},
                           {-230.f + 230.f * static_cast<float>(i), y}, {200, 200});
    // The star starts as star_off, and star_on is named here as the picture it may take later.
    s.ShowsLater("Shardrop/art/star_on");
    gm.starsList.emplace_back(s);
  }
  UiKit::Image(*content, "CoinIcon", "hub/coin", {0.5f, 0.5f}, {-90, 20}, {100, 100});
  gm.Coin = &UiKit::Label(*content, "Coin", "+20", 76, {0.5f, 0.5f}, {60, 20}, {260, 110}, Color::Hex("#C47A0B"));
  gm.CoinPlayer =
      &UiKit::Label(*content, "CoinPlayer", "0", 44, {0.5f, 0.5f}, {0, -60}, {500, 70}, Color::Hex("#5A6B80"));
  gm.winBtns.emplace_back(Btn(*content, "Next", "hub/button_green", "NEXT", {0.5f, 0.5f}, {0, -190}, {460, 140}, [g] {
                            g->NextLevel();
                          }).object());
  // This button is held twice, by itself in doubleCoins and as an entry in winBtns, so it can be
  // handled alone or together with the rest. The list order is Next, DoubleCoins, Replay, Home.
  gm.doubleCoins =
      &Btn(*content, "DoubleCoins", "hub/button_orange", "x2 COINS", {0.5f, 0.5f}, {0, -350}, {460, 130}, [g] {
         g->X2CoinAd();
       }).object();
  gm.winBtns.emplace_back(*gm.doubleCoins);
  gm.winBtns.emplace_back(
      Btn(*content, "Replay", "Shardrop/art/btn_replay", "", {0.5f, 0.5f}, {-300, -460}, {130, 130}, [g] {
        g->ResetLevel();
      }).object());
  gm.winBtns.emplace_back(
      Btn(*content, "Home", "Shardrop/art/btn_home", "", {0.5f, 0.5f}, {300, -460}, {130, 130}, [g] {
        g->Home();
      }).object());
  for (int i = 0; i < 2; ++i) {
    // The emitters are children of the panel's root and so are hidden and shown with it.
    SceneObject& fx = SceneObject::Create("Confetti" + std::to_string(i), p);
    auto& ps = Confetti(fx, {0.5f, 40, 50, {1.2f, 2.f}, {5.f, 9.f}, {0.2f, 0.4f}, Color::Hex("#FF5E8A"), 40});
    // With randomStartColor on, the pieces are coloured between the pink given above and this
    // blue.
    ps.startColor2 = Color::Hex("#4FC3F7");
    ps.randomStartColor = true;
    ps.gravityModifier = 0.6f;
    // Placed in world units, 3 to the left and right of the centre and 4 up, because the pieces
    // fly in the world and are not laid out on the canvas.
    fx.transform().SetPosition({i == 0 ? -3.f : 3.f, 4.f, 0});
    gm.confetties.emplace_back(fx);
  }
  gm.WinGame = &p;
}

// The lose panel: replay, skip the level, or home.
void BuildLose(SceneObject& canvas, GameManager& gm) {
  GameManager* g = &gm;
  engine::Ref<SceneObject> content;
  SceneObject& p = Panel(canvas, "LoseGame", "OH NO!", {860, 900}, &content);
  // As in the win panel, the manager gets the frame here and the dimmed root at the end as
  // LoseGame.
  gm.losePanel = content;
  UiKit::Image(*content, "Sad", "Shardrop/art/stick_sad", {0.5f, 0.5f}, {0, 130}, {220, 300});
  gm.loseBtns.emplace_back(
      Btn(*content, "Replay", "hub/button_green", "REPLAY", {0.5f, 0.5f}, {0, -110}, {460, 140}, [g] {
        g->ResetLevel();
      }).object());
  gm.loseBtns.emplace_back(Btn(*content, "Skip", "hub/button_orange", "SKIP", {0.5f, 0.5f}, {0, -270}, {460, 130}, [g] {
                             g->SkipLevel();
                           }).object());
  gm.loseBtns.emplace_back(Btn(*content, "Home", "Shardrop/art/btn_home", "", {0.5f, 0.5f}, {0, -400}, {120, 120}, [g] {
                             g->Home();
                           }).object());
  gm.LoseGame = &p;
}

// The offer of more balls when a level runs out of them.
void BuildMoreBalls(SceneObject& canvas, GameManager& gm) {
  engine::Ref<SceneObject> content;
  SceneObject& p = Panel(canvas, "GetMoreBall", "MORE BALLS?", {860, 860}, &content);
  // The component sits on the popup's root, while its content reference points at the frame
  // inside.
  auto& offer = p.AddComponent<SD_GetMoreBall>();
  offer.content = content;
  UiKit::Image(*content, "Balls", "Shardrop/art/more_balls", {0.5f, 0.5f}, {0, 110}, {360, 220});
  // The three buttons get empty actions and are handed to the offer component by reference, so a
  // tap does nothing on account of this function.
  offer.getIt = &Btn(*content, "getIt", "hub/button_green", "GET IT", {0.5f, 0.5f}, {0, -120}, {460, 140}, [] {});
  offer.nothanks =
      &Btn(*content, "nothanks", "hub/button_orange", "NO THANKS", {0.5f, 0.5f}, {0, -280}, {460, 120}, [] {});
  // Anchored to the frame's top right corner with its centre 50 in from both edges. At 110 wide it
  // sticks out 5 past the frame.
  offer.close = &Btn(*content, "close", "hub/btn_close", "", {1, 1}, {-50, -50}, {110, 110}, [] {});
  gm.getmoreball = &offer;
}

// The offer of a new ball skin.
void BuildReward(SceneObject& canvas, GameManager& gm) {
  engine::Ref<SceneObject> content;
  SceneObject& p = Panel(canvas, "Reward", "NEW BALL!", {860, 900}, &content);
  auto& offer = p.AddComponent<SD_Reward>();
  offer.content = content;
  // The picture is kept in offer.reward so that another skin can replace the one set here.
  offer.reward = &UiKit::Image(*content, "RewardSkin", "ShardSkin/1", {0.5f, 0.5f}, {0, 110}, {240, 240});
  offer.getIt = &Btn(*content, "getIt", "hub/button_green", "GET IT", {0.5f, 0.5f}, {0, -140}, {460, 140}, [] {});
  offer.nothanks =
      &Btn(*content, "nothanks", "hub/button_orange", "NO THANKS", {0.5f, 0.5f}, {0, -300}, {460, 120}, [] {});
  offer.close = &Btn(*content, "close", "hub/btn_close", "", {1, 1}, {-50, -50}, {110, 110}, [] {});
  gm.reward = &offer;
}

// Past the last level.
void BuildComingSoon(SceneObject& canvas, GameManager& gm) {
  GameManager* g = &gm;
  engine::Ref<SceneObject> content;
  SceneObject& p = Panel(canvas, "CommingSoon", "COMING SOON", {860, 700}, &content);
  UiKit::Label(*content, "Text", "More levels are on their way!", 50, {0.5f, 0.5f}, {0, 40}, {760, 140},
               Color::Hex("#5A6B80"));
  Btn(*content, "Home", "hub/button_green", "HOME", {0.5f, 0.5f}, {0, -170}, {460, 140}, [g] { g->Home(); });
  gm.CommingSoon = &p;
}

// A note that no video is ready, closed by a touch.
void BuildAdsNotReady(SceneObject& canvas, GameManager& gm) {
  auto& b = UiKit::Button(canvas, "AdsNotReady", "Shardrop/art/panel", {0.5f, 0.5f}, {0, -600}, {760, 150}, {});
  SceneObject* self = &b.object();
  // Added after the button is built, because the action needs a pointer to the button's own
  // object, which does not exist while the constructor arguments are made.
  b.onClick.AddListener([self] { self->SetActive(false); });
  UiKit::Label(b.object(), "Text", "No video ready, try again soon", 44, {0.5f, 0.5f}, {0, 0}, {720, 120},
               Color::Hex("#2D5BA8"))
      .raycastTarget = false;
  b.object().SetActive(false);
  gm.AdsNotReady = self;
}

// Lays out what is on screen during play, then builds the popups, each of which starts hidden.
// Every builder takes the same canvas and leaves its references in gm, which is how the manager
// reaches the interface later.
void BuildInterface(SceneObject& game, GameManager& gm) {
  SceneObject& canvas = UiKit::Canvas(game, "Canvas", 10);
  GameManager* g = &gm;
  gm.levelName =
      &UiKit::Label(canvas, "LevelName", "LEVEL 1", 76, {0.5f, 1}, {0, -120}, {600, 110}, Color::Hex("#2D5BA8"));
  Btn(canvas, "Pause", "Shardrop/art/btn_pause", "", {0, 1}, {100, -120}, {130, 130},
      [g] { g->OpenDialogPauseGame(); });
  Btn(canvas, "ReplayLevel", "Shardrop/art/btn_replay", "", {1, 1}, {-100, -120}, {130, 130}, [g] { g->ResetLevel(); });
  // The tray: one picture per ball, in play order.
  auto& tray = UiKit::Image(canvas, "Tray", "Shardrop/art/tray", {0.5f, 0}, {0, 250}, {760, 120});
  // Needs the 40-unit border that RegisterTemplates sets for the tray picture.
  tray.type = engine::Image::Type::Sliced;
  for (int i = 0; i < GameManager::kTray; ++i) {
    // Slots are 125 apart, starting at -312.5. Six of them end at 312.5, centred in the tray, and
    // pictures 90 wide leave gaps of 35. A different kTray needs a new start and step.
    auto& img = UiKit::Image(tray.object(), "Ball" + std::to_string(i), "ShardSkin/0", {0.5f, 0.5f},
                             {-312.5f + 125.f * static_cast<float>(i), 0}, {90, 90});
    img.raycastTarget = false;
    gm.listBallsImage.emplace_back(img);
  }
  BuildTutorial(canvas, gm);
  BuildPause(canvas, gm);
  BuildWin(canvas, gm);
  BuildLose(canvas, gm);
  BuildMoreBalls(canvas, gm);
  BuildReward(canvas, gm);
  BuildComingSoon(canvas, gm);
  BuildAdsNotReady(canvas, gm);
}

// Registers one ball under Shardrop/Balls/ and its name. The builder runs later, when a ball is
// made, so it captures name and shape by value; references would point at parameters that are long
// gone.
void BallTemplate(const std::string& name, BallShape shape) {
  engine::Templates::Register("Shardrop/Balls/" + name, [name, shape](SceneObject& root) {
    root.SetName(name);
    // The glove looks for balls by this layer, so a ball on any other layer would never set it
    // off.
    root.SetLayer(GravityByClick::kBallLayer);
    root.SetTag("Ball");
    SceneObject& trail = SceneObject::Create("Trail", root);
    auto& line = Sprite(trail, "Shardrop/art/trail", 4);
    line.color = Color(1, 1, 1, 0.7f);
    // The trail is a child of the ball, so it moves with it, and order 4 keeps it behind the
    // ball's 6.
    trail.transform().SetLocalPosition({0, -4.2f, 0});
    // The suffix picks the version of the skin drawn for this shape, so a skin needs one picture
    // per shape.
    Sprite(root, std::string("ShardSkin/0") + SpriteSuffix(shape), 6);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetMass(1.f);
    // Continuous detection checks the path between two physics steps. Without it a fast ball could
    // jump through something as thin as the glass walls, which are 0.12 thick.
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    if (shape == BallShape::Circle) {
      auto& c = root.AddComponent<engine::CircleCollider2D>();
      // The three colliders are nearly the same size: the circle is 0.96 across, the square 0.92
      // and the triangle 0.96 by 0.88. The circle bounces a little more than the other two.
      c.SetRadius(0.48f);
      c.SetBounciness(0.3f);
    } else if (shape == BallShape::Rectangle) {
      auto& c = root.AddComponent<engine::BoxCollider2D>();
      c.SetSize({0.92f, 0.92f});
      c.SetBounciness(0.2f);
    } else {
      auto& c = root.AddComponent<engine::PolygonCollider2D>();
      c.SetPath({{-0.48f, -0.42f}, {0.48f, -0.42f}, {0.f, 0.46f}});
      c.SetBounciness(0.2f);
    }
    auto& g = root.AddComponent<GravityByClick>();
    SceneObject& pop = SceneObject::Create("Pop", root);
    // The pop burst hangs on a child of the ball and is handed to GravityByClick, which holds it
    // until it is wanted.
    g.particle = &Confetti(pop, {0.3f, 12, 16, {0.3f, 0.6f}, {2.f, 4.f}, {0.1f, 0.25f}, Color::Hex("#FFFFFF"), 30});
  });
}

// Builds the root of a play scene. The manager comes first because everything after it stores
// references in it, and the interface comes last because its buttons call into it.
void BuildPlay(SceneObject& root) {
  root.SetName("Game");
  auto& gm = SceneObject::Create("GameManager", root).AddComponent<GameManager>();
  SceneObject& happy = SceneObject::Create("StickManHappy", root);
  Sprite(happy, "Shardrop/art/stick_happy", 2);
  happy.transform().SetPosition({4.65f, -5.8f, 0});
  SceneObject& angry = SceneObject::Create("StickManAngry", root);
  Sprite(angry, "Shardrop/art/stick_angry", 2);
  // Both figures stand on the same spot, so showing the two at once would draw one over the other.
  angry.transform().SetPosition({4.65f, -5.8f, 0});
  gm.stickManVuiVe = &happy;
  gm.stickManTucGian = &angry;
  SceneObject& bg = SceneObject::Create("Background", root);
  Sprite(bg, "Shardrop/art/background", -20);
  // Stretches the picture to a 9 by 16 shape, 10.8 by 19.2 if the sprite is one unit in size. The
  // scaler component is then handed to the manager.
  bg.transform().SetLocalScale(engine::Vec3{10.8f, 19.2f, 1.f});
  gm.background = &bg.AddComponent<BGScaler>();
  BuildInterface(root, gm);
}

// One dynamic body on the root carries the colliders of four child parts, so the glass falls and
// tips as a single piece while each part can still report its own hits through ChildCollision.
void BuildGlass(SceneObject& root) {
  root.SetName("Glass");
  SceneObject& water = SceneObject::Create("Water", root);
  Sprite(water, "Shardrop/art/water", 3);
  water.SetTag("Water");
  water.transform().SetLocalPosition({0, -0.18f, 0});
  // Order 4 puts the glass in front of the water at 3, so the water appears to be inside it.
  Sprite(root, "Shardrop/art/glass", 4);
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  // Less than half the mass of a ball, which is 1, so a hit moves the glass easily.
  body.SetMass(0.45f);
  auto& cup = root.AddComponent<ACup>();
  // The cup keeps the water object by reference so that it can be treated apart from the glass.
  cup.childrenWater = &water;
  auto& shatter = root.AddComponent<engine::SpriteShatter>();
  shatter.fragmentCount = 10;
  shatter.seed = 20261218;  // the same pieces every time: a level plays the same for the same drops
  shatter.impulse = 3.f;
  shatter.lifetime = 1.6f;
  shatter.fadeTime = 0.6f;
  // The fragments carry a tag of their own, which lets collision code tell them from balls and
  // whole glasses.
  shatter.fragmentTag = "KhongVo";
  SceneObject& parts = SceneObject::Create("Parts", root);
  // Adds one collider part under Parts. The lambda may hold parts by reference because it is
  // called only inside this function.
  auto part = [&parts](const char* name, V2 pos, V2 size, const char* tag) {
    SceneObject& o = SceneObject::Create(name, parts);
    o.SetTag(tag);
    o.transform().SetLocalPosition({pos.x, pos.y, 0});
    auto& c = o.AddComponent<engine::BoxCollider2D>();
    c.SetSize(size);
    c.SetFriction(0.6f);
    o.AddComponent<ChildCollision>();
  };
  part("Bottom", {0, -0.62f}, {0.5f, 0.16f}, "Untagged");  // narrower than the mouth: a knock tips it
  // The walls are 0.12 thick and centred 0.4 from the middle, so the opening is 0.68 wide and the
  // outside 0.92. The base is only 0.5 wide.
  part("Left", {-0.4f, 0}, {0.12f, 1.3f}, "Untagged");
  part("Right", {0.4f, 0}, {0.12f, 1.3f}, "Untagged");
  // The rim lies across the mouth as a solid bar, from y 0.59 to 0.69 where the walls end at 0.65.
  // It is the only part with a tag other than Untagged, so a hit on it can be told from a hit on
  // the sides.
  part("Rim", {0, 0.64f}, {0.9f, 0.1f}, "Destroy");
}

// One link of a rope: a light body pinned to the link before it.
void BuildRopeLink(SceneObject& root) {
  root.SetName("Link");
  root.SetTag("Wall");
  Sprite(root, "Shardrop/art/rope_link", 3).color = Color::Hex("#A1887F");
  // The scale shrinks picture and collider together: the radius of 0.45 set below becomes 0.135 in
  // the world.
  root.transform().SetLocalScale(0.3f);
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.SetMass(0.15f);
  // The drag on rotation calms the links, so the rope stops swinging after a while.
  body.SetAngularDrag(2.f);
  root.AddComponent<engine::CircleCollider2D>().SetRadius(0.45f);
  // The joint is left unconnected here, since the link before it is known only when a rope is laid
  // out.
  root.AddComponent<engine::HingeJoint2D>();
}

// A rope's two ends: a static pin, and the rope object drawing its line.
void BuildRopeAnchor(SceneObject& root) {
  root.SetName("Anchor");
  Sprite(root, "Shardrop/art/anchor", 4);
  root.transform().SetLocalScale(0.5f);
  // A static body is not moved by gravity or by the pull of the links, so the ends of the rope
  // stay put.
  root.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
}

void BuildRope(SceneObject& root) {
  root.SetName("Rope");
  auto& line = root.AddComponent<engine::LineRenderer>();
  line.SetWidth(0.12f);
  line.SetColor(Color::Hex("#6D4C41"));
  // Order 2 draws the line behind the links at 3 and the anchors at 4.
  line.sortingOrder = 2;
  auto& rope = root.AddComponent<RopeManager>();
  // The rope component gets the line by reference. No points are set here, so the template alone
  // draws no rope.
  rope.lr = &line;
}

// A spring pad: the plate throws what lands on it upward; the coil below squashes.
void BuildSpringPad(SceneObject& root) {
  root.SetName("SpringPad");
  Sprite(root, "Shardrop/art/pad", 3);
  root.transform().SetLocalScale(engine::Vec3{0.8f, 0.6f, 1.f});
  auto& c = root.AddComponent<engine::BoxCollider2D>();
  // In local units: under the root's scale of 0.8 by 0.6 the plate measures 1.6 by 0.3 in the
  // world.
  c.SetSize({2.f, 0.5f});
  auto& pad = root.AddComponent<FollowPos>();
  pad.force = 18.f;
  SceneObject& coil = SceneObject::Create("Coil", root);
  // The root's scale applies to this child too, so the coil sits 0.54 below the plate and not 0.9.
  // Changing the plate's scale also moves and resizes the coil.
  coil.transform().SetLocalPosition({0, -0.9f, 0});
  Sprite(coil, "Shardrop/art/coil", 2);
  auto& spring = coil.AddComponent<Spring>();
  // The coil's resting scale is given to the Spring component as numbers, while its transform is
  // left unscaled here.
  spring.originScaleX = 0.5f;
  spring.originScaleY = 1.4f;
  // Links the plate to the coil, so that a landing on one can move the other.
  pad.spring = &spring;
}

// A punching glove: it hits the first ball that comes within reach of its fist, once per level.
void BuildGlove(SceneObject& root) {
  root.SetName("Glove");
  SceneObject& arm = SceneObject::Create("Arm", root);
  Sprite(arm, "Shardrop/art/coil", 2).color = Color::Hex("#B0BEC5");
  // The coil picture is turned a quarter circle so that it runs sideways towards the fist, which
  // sits at x 0.9.
  arm.transform().SetLocalEulerAngles({0, 0, 90});
  auto& spring = arm.AddComponent<Spring>();
  spring.originScaleX = 1.f;
  spring.originScaleY = 1.f;
  SceneObject& fist = SceneObject::Create("Fist", root);
  fist.transform().SetLocalPosition({0.9f, 0, 0});
  Sprite(fist, "Shardrop/art/glove", 4);
  auto& punch = root.AddComponent<Punch>();
  // The reach is tied to the fist and not to the root, so the radius of 1.1 moves along with the
  // fist's position.
  punch.pivotPunch = &fist;
  punch.radiusPunch = 1.1f;
  punch.spring = &spring;
  // A layer mask has one bit per layer: layer 8, for example, would give 256. With only the ball
  // layer's bit set, glass, planks and rope links do not set off the punch.
  punch.ballMask = 1 << GravityByClick::kBallLayer;
  punch.punchForce = 900.f;
}

// Only a picture and its component. It has no body or collider, so it does not push anything
// through physics by itself.
void BuildExplosion(SceneObject& root) {
  root.SetName("Explosion");
  Sprite(root, "Shardrop/art/explosion", 20);
  root.AddComponent<Explosion>();
}

}  // namespace

// Has to run before any of these templates is asked for by path. It only records the builders
// under their names; the objects are made later, once for each request.
void RegisterTemplates() {
  // The panel and tray pictures are drawn sliced by the interface builders, so their borders are
  // set before anything can be built from them.
  engine::Sprites::SetBorder("Shardrop/art/panel", 60, 60, 60, 60);
  engine::Sprites::SetBorder("Shardrop/art/tray", 40, 40, 40, 40);
  engine::Templates::Register("Shardrop/Play", &BuildPlay);
  BallTemplate("Circle", BallShape::Circle);
  BallTemplate("Rectangle", BallShape::Rectangle);
  BallTemplate("Triangle", BallShape::Triangle);

  engine::Templates::Register("Shardrop/Glass", &BuildGlass);

  // Ground, plank, stone and spikes are the same box with a different picture, tag and wood flag.
  // The inner lambda copies all four values because it outlives this call.
  auto block = [](const std::string& path, const std::string& sprite, const std::string& tag, bool wood) {
    engine::Templates::Register(path, [path, sprite, tag, wood](SceneObject& root) {
      // The object is named after the last part of its path: Shardrop/Ground gives Ground. A path
      // without a slash would be kept whole, since npos + 1 wraps to 0.
      root.SetName(path.substr(path.rfind('/') + 1));
      root.SetTag(tag);
      Sprite(root, sprite, 1);
      auto& c = root.AddComponent<engine::BoxCollider2D>();
      // A collider of one by one unit lets a level size the block by scale alone: a scale of 3 by
      // 0.5 gives a collider of the same measure.
      c.SetSize({1.f, 1.f});
      c.SetFriction(0.6f);
      // Only the plank passes true here, so the other three blocks get no SoundWood component.
      if (wood) root.AddComponent<SoundWood>();
    });
  };
  block("Shardrop/Ground", "Shardrop/art/ground", "Ground", false);
  block("Shardrop/Plank", "Shardrop/art/plank", "Untagged", true);
  block("Shardrop/Stone", "Shardrop/art/stone", "Untagged", false);
  // Of the four blocks only the spikes carry this tag, and that is what tells them from stone, as
  // the collider is the same.
  block("Shardrop/Spikes", "Shardrop/art/spikes", "Deadball", false);

  engine::Templates::Register("Shardrop/RopeLink", &BuildRopeLink);
  engine::Templates::Register("Shardrop/RopeAnchor", &BuildRopeAnchor);
  engine::Templates::Register("Shardrop/Rope", &BuildRope);
  engine::Templates::Register("Shardrop/SpringPad", &BuildSpringPad);
  engine::Templates::Register("Shardrop/Glove", &BuildGlove);

  engine::Templates::Register("Shardrop/Explosion", &BuildExplosion);
}

}  // namespace Quorvale::Shardrop
