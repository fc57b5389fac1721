// Pins, candies and hazards in a headless world with real physics.
#include "../LevelKit.hpp"
#include "../PinPullWorld.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/SpringJoint2D.hpp"

namespace pinpulltest {
namespace {

class PiecesTest : public PinPullWorld {
 protected:
  void SetUp() override {
    PinPullWorld::SetUp();
    shell = MakeShell();
    level = MakeLevel(10);
    Frames(1);
    // Cleared after the first frame, so sounds recorded while the shell and level start do not
    // enter a test's counts. Sounds the level makes later still do, and a test that needs an exact
    // count has to clear again.
    engine::Audio::ClearPlays();
  }
  Shell shell;
  Level level;
};

TEST_F(PiecesTest, ATappedPinSlidesOutOnceAndIsGoneSevenSecondsLater) {
  auto& pin = MakePin({0, 0}, 3);
  pin.speed = 5;
  Frames(1);
  EXPECT_TRUE(pp::RB_Touch::TapOn(pin.object()));
  Seconds(0.5f);
  // The second tap comes while the pin is sliding. It is still answered true, but the single sound
  // shows that it does not start the pull again.
  EXPECT_TRUE(pp::RB_Touch::TapOn(pin.object()));
  EXPECT_EQ(Plays("sounds/pinpull/pin"), 1);
  Seconds(0.5f);
  // One second at speed 5 is 5 units. The 0.3 of slack is worth 0.06 seconds of travel.
  EXPECT_NEAR(pin.transform().position().x, 5.f, 0.3f);
  // 0.5 + 0.5 + 5.8 puts this check 6.8 seconds after the first tap, and the 0.4 below makes it
  // 7.2, so the two checks close in on seven seconds from both sides.
  Seconds(5.8f);
  EXPECT_TRUE(pin.object().activeSelf());
  Seconds(0.4f);
  EXPECT_FALSE(pin.object().activeSelf());
}

// The tap is accepted and sets canMove on the pin, yet FREE gives it nowhere to go, so x is
// unchanged a second later.
TEST_F(PiecesTest, AFreePinStaysAndAHeadChildFindsItsPin) {
  auto& pin = MakePin({0, 0}, 3);
  pin.direction = pp::DIRECTION::FREE;
  auto& head = engine::SceneObject::Create("Head", pin.object());
  // The head carries no pin component of its own, so a tap on it has to reach the pin on its
  // parent; canMove on the pin shows that it did.
  head.SetTag("Stick_Head");
  Frames(1);
  EXPECT_TRUE(pp::RB_Touch::TapOn(head));
  Seconds(1.f);
  EXPECT_NEAR(pin.transform().position().x, 0.f, 1e-3f);
  EXPECT_TRUE(pin.canMove);
}

TEST_F(PiecesTest, TutorialGateAndEndedAttemptIgnoreTaps) {
  auto& must = MakePin({0, 0}, 3, true);
  auto& other = MakePin({0, 2}, 3);
  auto& untagged = MakeBlock("Wall", {4, 4}, {1, 1});
  level.gc->MUSTPINTUTORIAL = true;
  Frames(1);
  EXPECT_FALSE(pp::RB_Touch::TapOn(other.object()));
  EXPECT_FALSE(pp::RB_Touch::TapOn(untagged));
  EXPECT_TRUE(pp::RB_Touch::TapOn(must.object()));
  EXPECT_FALSE(level.gc->MUSTPINTUTORIAL);
  // The marked pin's tap has already lowered the gate, so from here it is the ended attempt that
  // refuses the other pin, not the tutorial.
  level.gc->WIN(false);
  EXPECT_FALSE(pp::RB_Touch::TapOn(other.object()));
  EXPECT_FALSE(other.canMove);
}

TEST_F(PiecesTest, ColouredCandyColoursAGreyOneItTouchesAndGreyChangesNothing) {
  MakeBlock("Floor", {0, -1}, {10, 0.5f});
  // Two pairs stand 0.5 apart: coloured with grey, and grey with grey. The 2.5 units between the
  // pairs keep the colour from reaching the second one, which must stay grey.
  auto& good = MakeCandy(level.root, {0, 0}, true);
  auto& grey = MakeCandy(level.root, {0.5f, 0}, false);
  auto& grey2 = MakeCandy(level.root, {3, 0}, false);
  auto& grey3 = MakeCandy(level.root, {3.5f, 0}, false);
  Seconds(0.5f);
  EXPECT_TRUE(grey.isGood);
  EXPECT_FALSE(grey2.isGood);
  EXPECT_FALSE(grey3.isGood);
  EXPECT_EQ(grey.sr->material, engine::SpriteMaterial::Default);
  EXPECT_GE(Plays("change_good_candy"), 1);
  EXPECT_TRUE(good.isGood);
  EXPECT_FALSE(level.gc->isEnd);
}

TEST_F(PiecesTest, GreyCandiesUseTheLoadersGreyMaterial) {
  // The loader has to be in the scene before the candy starts, since the grey material comes from
  // it. GOOD(true) then puts the default material back.
  engine::SceneObject::Create("Loading").AddComponent<pp::PB_Loading>();
  auto& grey = MakeCandy(level.root, {0, 0}, false, false, false);
  Frames(1);
  EXPECT_EQ(grey.sr->material, engine::SpriteMaterial::Greyscale);
  grey.GOOD(true);
  EXPECT_EQ(grey.sr->material, engine::SpriteMaterial::Default);
}

TEST_F(PiecesTest, FrostSpreadsAndLosesAndIceFreezesACandy) {
  MakeBlock("Floor", {0, -1}, {10, 0.5f});
  MakeCandy(level.root, {0, 0}, true, true);
  auto& warm = MakeCandy(level.root, {0.5f, 0}, true);
  Seconds(0.5f);
  EXPECT_TRUE(warm.isIcing);
  EXPECT_TRUE(level.gc->Lost());

  // The first loss would make the second Lost() check pass by itself, so the old level is
  // destroyed, a frame lets that take effect, and a fresh attempt takes its place.
  engine::Destroy(*level.root);
  Frames(1);
  level = MakeLevel(4);
  auto& c = MakeCandy(level.root, {0, 1}, true);
  MakeBlock("Ice", {0, 0}, {2, 0.5f});
  Seconds(0.6f);
  EXPECT_TRUE(c.isIcing);
  EXPECT_TRUE(level.gc->Lost());
}

TEST_F(PiecesTest, AcidDestroysTheCandyAndLoses) {
  auto& c = MakeCandy(level.root, {0, 1}, true);
  // The reference c dangles once the acid has taken the candy. The Ref turns false when its object
  // is gone, so the check asks that instead.
  engine::Ref<engine::SceneObject> candy(c.object());
  MakeBlock("Axit", {0, 0}, {2, 0.5f}, true);
  Seconds(0.6f);
  EXPECT_FALSE(candy);
  EXPECT_TRUE(level.gc->Lost());
}

TEST_F(PiecesTest, GumHoldsACandyOnASpring) {
  auto& gum = MakeBlock("Gum", {0, 0}, {1, 0.3f});
  // A static body keeps the gum in place while the candy hangs from it.
  gum.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
  auto& c = MakeCandy(level.root, {0, 0.6f}, true);
  // Long enough for a candy without a joint to fall far past -1: its collider has become a trigger
  // by then, so the gum no longer holds it up by contact and the spring has to.
  Seconds(2.f);
  auto* joint = c.object().GetComponent<engine::SpringJoint2D>();
  ASSERT_NE(joint, nullptr);
  EXPECT_TRUE(c.object().GetComponent<engine::CircleCollider2D>()->isTrigger());
  EXPECT_GT(c.transform().position().y, -1.f);  // held, not fallen through
  EXPECT_FALSE(level.gc->isEnd);
}

// The loss and the explosion are separate moments. At 0.3 seconds the attempt is lost while the
// bomb still exists and is swelling; by 0.8 seconds it is gone, with one explosion sound.
TEST_F(PiecesTest, ACandyTouchingABombLosesAtOnceAndTheBombBlowsHalfASecondLater) {
  auto& bombObj = engine::SceneObject::Create("Bomb");
  bombObj.SetTag("Bomb");
  auto& rb = bombObj.AddComponent<engine::Rigidbody2D>();
  rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto& trig = bombObj.AddComponent<engine::CircleCollider2D>();
  trig.SetRadius(0.5f);
  trig.SetIsTrigger(true);
  auto& bomb = bombObj.AddComponent<pp::PB_Boomb>();
  engine::Ref<engine::SceneObject> bombRef(bombObj);
  auto& near = MakeCandy(level.root, {3, 0}, true, false, false);
  near.object().GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Dynamic);
  near.object().GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  MakeCandy(level.root, {0, 1.2f}, true);
  Seconds(0.3f);
  EXPECT_TRUE(level.gc->Lost());
  EXPECT_TRUE(bomb.explosionBom);
  EXPECT_TRUE(bomb.isTouchBall);
  // Has to hold before the scale is read, because bombObj would be a dangling reference if the
  // bomb were gone already.
  ASSERT_TRUE(bombRef);
  EXPECT_GT(bombObj.transform().localScale().x, 1.f);
  Seconds(0.5f);
  EXPECT_FALSE(bombRef);
  EXPECT_EQ(Plays("explosion"), 1);
}

TEST_F(PiecesTest, ADartBurstsABigCandyIntoSmallOnesOfItsColour) {
  // The big candy spawns from a template, so a minimal small candy is registered under a test name
  // and looked up again when big.candy is set.
  engine::Templates::Register("Test/SmallCandy", [](engine::SceneObject& root) {
    root.SetName("Small");
    root.SetTag("Candy");
    root.AddComponent<engine::Rigidbody2D>();
    root.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    root.AddComponent<engine::SpriteRenderer>();
    root.AddComponent<pp::PB_Candy>();
  });
  // Started from zero, so that the 3 expected at the end is exactly what the burst added to the
  // total.
  level.gc->gemsOrigin = 0;
  auto& bigObj = engine::SceneObject::Create("Big", *level.root);
  bigObj.SetTag("BigCandy");
  bigObj.transform().SetPosition({0, 2, 0});
  bigObj.AddComponent<engine::Rigidbody2D>();
  auto& circle = bigObj.AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(0.6f);
  auto& trig = engine::SceneObject::Create("Trigger", bigObj).AddComponent<engine::CircleCollider2D>();
  trig.SetRadius(0.7f);
  trig.SetIsTrigger(true);
  auto& big = bigObj.AddComponent<pp::PB_BigCandy>();
  big.numberSpawn = 3;
  big.isGood = false;
  big.candy = engine::Templates::Find("Test/SmallCandy");
  bigObj.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  // The dart waits ten units away until the opening sounds are over and cleared, then is moved
  // onto the big candy.
  auto& dart = MakeBlock("Dart", {10, 2}, {1, 0.3f});
  dart.AddComponent<pp::PB_Dart>();
  engine::Ref<engine::SceneObject> bigRef(bigObj);
  Seconds(0.7f);  // past the level's opening candy sounds
  engine::Audio::ClearPlays();
  dart.transform().SetPosition({0, 2, 0});
  Seconds(0.5f);
  EXPECT_FALSE(bigRef);
  // The small candies are looked for under the level's root: they must not hang from the big
  // candy, which is destroyed with its children.
  auto smalls = level.root->GetComponentsInChildren<pp::PB_Candy>();
  ASSERT_EQ(smalls.size(), 3u);
  for (auto* s : smalls) EXPECT_FALSE(s->isGood);
  EXPECT_EQ(level.gc->gemsOrigin, 3);
  // How the plays divide among the three sounds is left open; the sum is what is fixed.
  EXPECT_EQ(Plays("spawn_candy_0") + Plays("spawn_candy_1") + Plays("spawn_candy_2"), 100);
}

}  // namespace
}  // namespace pinpulltest
