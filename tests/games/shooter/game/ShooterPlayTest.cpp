// The shooter's play in the headless engine with real bodies: the arm turned by a held touch, a
// bullet's bounce off a wall, the impact thresholds of crates, TNT and body parts, the blood of
// repeated hits, the hostage banner's times and the interstitials the level changes ask for.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Templates.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/shooter/GW_Bullets.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Gun.hpp"
#include "games/shooter/GW_LevelPlayer.hpp"
#include "games/shooter/GW_Popups.hpp"
#include "games/shooter/GW_Props.hpp"
#include "games/shooter/GW_Ragdoll.hpp"
#include "games/shooter/GW_Sound.hpp"
#include "games/shooter/GW_Utils.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/games/shooter/game/ShooterScene.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace shootertest {
namespace {

using namespace Quorvale::Gunwick;
using engine::SceneObject;
using engine::Vec2;

class ShooterPlay : public ShooterScene {
 protected:
  // The wall gets a collider and no Rigidbody2D. It is placed by its position in world units, like
  // the bodies the tests launch at it.
  static SceneObject& Wall(Vec2 at, Vec2 size) {
    SceneObject& w = SceneObject::Create("Wall");
    w.transform().SetPosition({at.x, at.y, 0});
    w.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return w;
  }
  // The part is a registered template name such as Gunwick/Parts/Crate, and it is placed unturned
  // in the scene itself, outside any level.
  static SceneObject& Make(const char* part, Vec2 at) {
    SceneObject* o = engine::Instantiate(engine::Templates::Find(part), {at.x, at.y, 0}, 0.f);
    EXPECT_NE(o, nullptr) << part;
    return *o;
  }
};

TEST_F(ShooterPlay, AHeldTouchTurnsTheArmSoTheMuzzleLinePassesThroughIt) {
  Enter(0);
  engine::Transform* pivot = GM().levelManager->transform().Find("Player/Pivot");
  engine::Transform* body = GM().levelManager->transform().Find("Player/Body");
  engine::Transform* muzzle = GM().levelManager->transform().Find("Player/Pivot/Arm/Muzzle");
  ASSERT_TRUE(pivot && body && muzzle);
  struct Case {
    const char* name;
    Vec2 offset;
    float bodyY;
    engine::Vec3 euler;
  } cases[] = {
      {"right", {3, 0}, 0, {0, 0, 87}}, {"above", {0, 3}, 0, {0, 0, 177}}, {"left", {-3, 0}, 180, {180, 0, -93}}};
  // The expected z angle is the direction of the touch plus 87 degrees: 0 + 87 to the right, 90 +
  // 87 = 177 above, and 180 + 87 = 267 to the left, the same turn as -93. To the left the body
  // also turns by 180 about y and the pivot by 180 about x.
  for (const Case& c : cases) {
    engine::Vec3 p = pivot->position();
    Vec2 touch{p.x + c.offset.x, p.y + c.offset.y};
    float sx, sy;
    GW_LevelPlayer::WorldToScreen(touch.x, touch.y, sx, sy);
    // WorldToScreen and the injected input measure y from opposite edges of the 960 high screen,
    // so y is turned over here and again at the release.
    engine::Input::InjectPress({sx, 960.f - sy});
    Frames(2);
    EXPECT_FLOAT_EQ(body->localEulerAngles().y, c.bodyY) << c.name;
    engine::Vec3 e = pivot->localEulerAngles();
    EXPECT_NEAR(e.x, c.euler.x, 1e-3) << c.name;
    EXPECT_NEAR(e.y, c.euler.y, 1e-3) << c.name;
    // The remainder brings the difference into -180 to 180, so 267 and -93 count as the same
    // angle.
    EXPECT_NEAR(std::remainder(e.z - c.euler.z, 360.f), 0.f, 1e-3) << c.name << ": " << e.z;
    // The shot leaves along the muzzle's right axis: that line meets the touch.
    engine::Vec3 m = muzzle->position();
    Vec2 r = muzzle->right();
    // With r one unit long, across is the distance from the touch to the muzzle's line and along
    // is how far ahead it lies. For r = (1, 0) and a touch 3 to the right and 0.01 up, across is
    // -0.01 and along is 3, which passes. A touch straight behind would also give a small across,
    // so the sign of along is needed too.
    float across = (touch.x - m.x) * r.y - (touch.y - m.y) * r.x;
    float along = (touch.x - m.x) * r.x + (touch.y - m.y) * r.y;
    EXPECT_LT(std::fabs(across), 0.02f) << c.name;
    EXPECT_GT(along, 0.f) << c.name << ": the muzzle points at the touch, not away";
    GameController::Instance()->pause = true;  // the release fires nothing
    engine::Input::InjectRelease({sx, 960.f - sy});
    // The release must be read while the pause still holds, so the pause is lifted one frame
    // later. Lifting it sooner would let the release fire and spend a bullet between cases.
    Frames(1);
    GameController::Instance()->pause = false;
  }
}

TEST_F(ShooterPlay, TouchesThatStartOrEndOnTheInterfaceNeitherAimNorFire) {
  Enter(0);
  Gun& gun = *GM().levelManager->transform().Find("Player/Pivot/Arm/Gun")->object().GetComponent<Gun>();
  engine::Rect r = Find("Settings")->GetComponent<engine::RectTransform>()->ScreenRect();
  // One point is the centre of the settings button and the other lies in the play area. The steps
  // below pair them as press and release in each order and watch the bullet count for a shot.
  const Vec2 button{r.x + r.width / 2, r.y + r.height / 2}, play{300, 400};
  const int bullets = GameController::Instance()->numberOfBullets;
  // With five enemies left to count, a stray hit cannot bring the number to zero and start a win
  // in the middle of the test.
  GameController::Instance()->Enemies(5);  // no shot ends the level here
  engine::Input::InjectPress(button);
  Frames(1);
  EXPECT_FALSE(gun.aiming()) << "a press on a button shows no aim line";
  engine::Input::InjectRelease(play);
  Frames(2);
  EXPECT_EQ(GameController::Instance()->numberOfBullets, bullets) << "nor fires on a release off it";
  engine::Input::InjectPress(play);
  Frames(1);
  EXPECT_TRUE(gun.aiming());
  engine::Input::InjectRelease(button);
  Frames(2);
  EXPECT_EQ(GameController::Instance()->numberOfBullets, bullets) << "a release over a button fires nothing";
  EXPECT_FALSE(GM().settingPopup->isOpen());
  // This is the same gesture that fired nothing at the start, but now it follows a touch that
  // ended over a button, and it does fire. The result depends on the touch before it, so the order
  // of these steps must be kept.
  engine::Input::InjectPress(button);
  Frames(1);
  engine::Input::InjectRelease(play);
  Frames(2);
  EXPECT_EQ(GameController::Instance()->numberOfBullets, bullets - 1)
      << "the next release off the interface fires, though its press was on a button";
  GameController::Instance()->pause = true;  // as under a popup
  engine::Input::InjectPress(play);
  Frames(1);
  engine::Input::InjectRelease(play);
  Frames(2);
  EXPECT_FALSE(gun.aiming());
  EXPECT_EQ(GameController::Instance()->numberOfBullets, bullets - 1) << "nothing fires while paused";
}

TEST_F(ShooterPlay, ABulletKeepsItsSpeedHeadOnAndMirrorsItsAngleAt45Degrees) {
  // The upright wall sends the level shot back and the floor turns the slanted one. Both are far
  // longer than the paths need, so no shot can slip past an end.
  Wall({4, 0}, {0.5f, 20});
  Wall({0, -3}, {40, 0.5f});
  SceneObject& headOn = Make("Gunwick/Parts/Bullet", {0, 0});
  auto* rb = headOn.GetComponent<engine::Rigidbody2D>();
  headOn.GetComponent<BulletScript>()->OnStartShoot({1, 0});
  Frames(1);
  // The speed is read one frame after the start, before the bullet reaches the wall. It is the
  // measure for both shots, each of which must keep it within one per cent.
  const float s = std::hypot(rb->velocity().x, rb->velocity().y);
  EXPECT_GT(s, 10.f);
  Seconds(0.4f);
  EXPECT_NEAR(rb->velocity().x, -s, s * 0.01f) << "comes straight back";
  EXPECT_NEAR(rb->velocity().y, 0.f, s * 0.01f);
  // The first bullet is removed so that it cannot meet the second one on its way.
  engine::DestroyImmediate(headOn);

  SceneObject& slant = Make("Gunwick/Parts/Bullet", {-2, 0});
  rb = slant.GetComponent<engine::Rigidbody2D>();
  // 0.70710678 is one over the square root of two, so the direction is one unit long and points 45
  // degrees below the level. A clean mirror in the floor keeps x and turns y over, which gives +45
  // degrees.
  slant.GetComponent<BulletScript>()->OnStartShoot({0.70710678f, -0.70710678f});
  Seconds(0.3f);
  Vec2 v = rb->velocity();
  EXPECT_NEAR(std::hypot(v.x, v.y), s, s * 0.01f);
  // 57.29578 turns radians into degrees.
  EXPECT_NEAR(std::atan2(v.y, v.x) * 57.29578f, 45.f, 0.5f) << "leaves at 45 degrees on the other side";
}

// Zero gravity: a body meets a wall at exactly the speed it was given.
class ShooterImpacts : public ShooterPlay {
 protected:
  void SetUp() override {
    ShooterPlay::SetUp();
    // Gravity is set after the base set-up, so nothing done there can put it back before the test
    // starts.
    engine::Physics2D::SetGravity({0, 0});
    Wall({3, 0}, {0.5f, 20});
  }
  static void Launch(SceneObject& o, float speed) {
    // Every body under the object gets the same speed, so one made of several parts reaches the
    // wall as a whole and its joints are not pulled on the way.
    for (auto* rb : o.GetComponentsInChildren<engine::Rigidbody2D>()) rb->SetVelocity({speed, 0});
  }
};

TEST_F(ShooterImpacts, CratesBreakAt8AndTntFiresAbove3UnlessOnlyASwitchMay) {
  struct Case {
    const char* part;
    float speed;
    bool button;
    // Each pair of speeds lies close on either side of a limit: a crate stands 7.9 and breaks at
    // 8.05, and TNT stands exactly 3 and goes off at 3.1. The last case is three times the TNT
    // limit, so only IsButton can be what keeps that crate whole.
    bool gone;
  } cases[] = {{"Gunwick/Parts/Crate", 7.9f, false, false},
               {"Gunwick/Parts/Crate", 8.05f, false, true},
               {"Gunwick/Parts/TNT", 3.f, false, false},
               {"Gunwick/Parts/TNT", 3.1f, false, true},
               {"Gunwick/Parts/TNT", 9.f, true, false}};
  for (const Case& c : cases) {
    SceneObject& o = Make(c.part, {1.f, 0});
    if (auto* tnt = o.GetComponent<BoxTNT>()) tnt->IsButton = c.button;
    // The reference turns null once the object is destroyed. After the wait it must be asked
    // first, because the plain reference o may no longer point at anything.
    engine::Ref<SceneObject> ref(o);
    Frames(1);
    Launch(o, c.speed);
    Seconds(0.5f);
    EXPECT_EQ(!ref, c.gone) << c.part << " at " << c.speed << (c.button ? " (switch only)" : "");
    if (ref) engine::DestroyImmediate(o);
    // The pause between cases keeps one blast from pushing the next object and changing the speed
    // it meets the wall with.
    Seconds(1.2f);  // the last blast is over
  }
}

TEST_F(ShooterImpacts, ABodyPartDiesAbove3Point5) {
  for (float speed : {3.4f, 3.6f}) {
    // The figure is put together by hand with a single part, so just one impact counts. The bone
    // has to know its ragdoll and the ragdoll has to list the body, links that are made here by
    // hand.
    SceneObject& root = SceneObject::Create("Body");
    auto& ragdoll = root.AddComponent<Ragdoll>();
    SceneObject& part = SceneObject::Create("Part", root);
    part.transform().SetPosition({1, 0, 0});
    auto& rb = part.AddComponent<engine::Rigidbody2D>();
    part.AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 0.4f});
    part.AddComponent<Ragdoll_Bone>().ragdollParent.Reset(&ragdoll);
    ragdoll.bodyParts.emplace_back(rb);
    Frames(1);
    rb.SetVelocity({speed, 0});
    Seconds(0.5f);
    // The limit lies between the two speeds: 3.4 leaves the figure alive with no hit counted, and
    // 3.6 kills it with exactly one.
    EXPECT_EQ(ragdoll.isDead, speed > 3.5f) << speed;
    EXPECT_EQ(ragdoll.shot, speed > 3.5f ? 1 : 0) << speed;
    engine::DestroyImmediate(root);
  }
}

TEST_F(ShooterPlay, HitsOneToThreeBleedSilentlyFourToSixWithASoundThenNone) {
  Enter(0);
  SceneObject& enemy = Make("Gunwick/Parts/Enemy", {2, 0});
  Frames(1);
  Ragdoll& r = *enemy.GetComponent<Ragdoll>();
  SceneObject& part = r.body->object();
  auto* bone = part.GetComponent<Ragdoll_Bone>();
  // All seven hits go to the same figure. The count of enemies must drop by one in all, although
  // Death is called seven times.
  const int before = GameController::Instance()->numberOfEnemies;
  for (int hit = 1; hit <= 7; ++hit) {
    // Blood is added as a child of the part that was hit. One more child means a new splash, and
    // the last child is the newest one.
    const int splashes = part.transform().childCount();
    bone->Death();
    Frames(1);
    EXPECT_EQ(r.shot, hit);
    if (hit == 7) {
      EXPECT_EQ(part.transform().childCount(), splashes) << "the seventh hit adds no blood";
      continue;
    }
    ASSERT_EQ(part.transform().childCount(), splashes + 1) << hit;
    engine::Transform& splash = part.transform().GetChild(part.transform().childCount() - 1);
    auto* sound = splash.object().GetComponent<Sound>();
    ASSERT_NE(sound, nullptr);
    // The sound component is there on every splash; whether it is enabled decides if it is heard.
    // Hits 1 to 3 have it off, and 4 to 6 have it on.
    EXPECT_EQ(sound->enabled(), hit >= 4) << "hit " << hit;
  }
  EXPECT_TRUE(r.isDead);
  EXPECT_EQ(GameController::Instance()->numberOfEnemies, before - 1) << "one death, counted once";
}

TEST_F(ShooterPlay, TheHostageBannerShowsFromOneToFourSecondsWhateverTheFirstTap) {
  int hostage = -1;
  const auto& records = DATABASE::Get().levelData();
  // The first record with challenge 1 is looked up instead of being named by number, so the test
  // holds when levels are reordered. The index stays -1 if there is none, and the assertion below
  // stops the test.
  for (std::size_t i = 0; i < records.size() && hostage < 0; ++i)
    if (records[i].challenge == 1) hostage = static_cast<int>(i);
  ASSERT_GE(hostage, 0);
  Enter(hostage);
  SceneObject& banner = *GM().hostageBanner;
  GameController::Instance()->pause = true;  // the tap below fires nothing
  Seconds(0.5f);
  engine::Input::InjectPress({270, 300});
  Frames(1);
  engine::Input::InjectRelease({270, 300});
  EXPECT_FALSE(GM().coinPanel->activeSelf()) << "the first tap puts the coin panel away";
  // Counted from the start of the level, the checks fall at about 0.9 s (hidden), 1.1 s (shown),
  // 3.9 s (still shown) and 4.1 s (hidden again), close on either side of the 1 s and 4 s marks.
  Seconds(0.4f);
  EXPECT_FALSE(banner.activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(banner.activeSelf()) << "the 1 s timer shows it after the tap";
  Seconds(2.8f);
  EXPECT_TRUE(banner.activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(banner.activeSelf()) << "hidden at 4 s";
  // A level replaced early takes its timers along: the next level shows no stale banner.
  GM().LoadLevel();
  // Record 0 replaces the hostage level before its 1 s timer has run out. The 1.5 s wait goes past
  // that moment, so a timer that outlived its level would show the banner.
  Utils::REAL_INDEX(0);
  GM().LoadLevel();
  Seconds(1.5f);
  EXPECT_FALSE(banner.activeSelf());
}

TEST_F(ShooterPlay, AHostageDeathBeforeTheWinPopupLosesAndAfterItChangesNothing) {
  int hostage = -1;
  const auto& records = DATABASE::Get().levelData();
  for (std::size_t i = 0; i < records.size() && hostage < 0; ++i)
    if (records[i].challenge == 1) hostage = static_cast<int>(i);
  ASSERT_GE(hostage, 0);
  // The win popup opens 2 s after the last enemy falls. The hostage dies once at 1 s, inside that
  // wait, and once at 2.5 s, when the popup is already open.
  for (float deathAfterWin : {1.f, 2.5f}) {
    Enter(hostage);
    Ragdoll* h = nullptr;
    for (Ragdoll* r : GM().levelManager->object().GetComponentsInChildren<Ragdoll>())
      if (r->character == CHARACTER::HOSTAGE) h = r;
    ASSERT_NE(h, nullptr);
    GameController::Instance()->Enemies(0);
    Seconds(deathAfterWin);
    h->Dead();
    // A loss follows a hostage's death by 4 s. At 3.9 s neither popup is open in the first case,
    // which shows that the win was called off and not merely late. In the second case the wait
    // goes on to 4.4 s, past the time a loss would have come.
    Seconds(3.9f);
    if (deathAfterWin < 2.f) {
      EXPECT_FALSE(GM().WinGame->isOpen()) << "the hostage died inside the 2 s";
      EXPECT_FALSE(GM().LoseGame->isOpen());
      Seconds(0.2f);
      EXPECT_TRUE(GM().LoseGame->isOpen()) << "4 s after the death";
    } else {
      EXPECT_TRUE(GM().WinGame->isOpen()) << "a paid win stands";
      Seconds(0.5f);
      EXPECT_FALSE(GM().LoseGame->isOpen());
    }
    // The whole game is destroyed so that the second round starts with its own manager, closed
    // popups and a living hostage.
    engine::DestroyImmediate(*game_);
    Frames(1);
  }
}

TEST_F(ShooterPlay, NextAndPopupReplaysAskForAnInterstitialAndTheInGameReplayDoesNot) {
  Quorvale::ADSManager::Create();
  Manager().TimePerFullAds = 0;
  Seconds(1.f);  // an interstitial loads
  Enter(0);
  // The history is never cleared, so the counts add up over the test: 0 on entry, 1 after Next,
  // still 1 after the play screen's replay, and 2 after the lose popup's replay. A changed step
  // shifts every count after it.
  EXPECT_EQ(CountHistory("show interstitial"), 0) << "none for the first level";
  GameController::Instance()->Enemies(0);
  Seconds(2.5f);
  ASSERT_TRUE(GM().WinGame->isOpen());
  Seconds(0.5f);
  Tap("WinGame/Next");
  Seconds(7.f);  // the curtain, the set-up and the stand-in advertisement closing by itself
  EXPECT_EQ(CountHistory("show interstitial"), 1) << "the level after next asks for one";
  Seconds(1.f);
  Tap("ReplayLevel");
  Seconds(7.f);
  EXPECT_EQ(CountHistory("show interstitial"), 1) << "the play screen's replay asks for none";
  // The replayed level is lost by running out of bullets. The 3.5 s cover the 3 s wait, after
  // which the lose popup offers its own replay button.
  GameController::Instance()->Bullets(0);
  Seconds(3.5f);
  ASSERT_TRUE(GM().LoseGame->isOpen());
  Seconds(1.f);
  Tap("LoseGame/Replay");
  Seconds(7.f);
  EXPECT_EQ(CountHistory("show interstitial"), 2) << "the lose popup's replay asks for one";
}

}  // namespace
}  // namespace shootertest
