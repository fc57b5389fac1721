// Triggers between every kind of body, switched at run time, and objects leaving in callbacks.
#include "PhysicsTestSupport.hpp"

namespace physicstest {
namespace {

class TriggerTest : public PhysicsTest {};

// Box2D makes no contacts for these pairs; our own pass must.
TEST_F(TriggerTest, KinematicTriggerPassesThroughStaticAndKinematicColliders) {
  for (RigidbodyType2D targetType : {RigidbodyType2D::Static, RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
    ResetAll();
    SceneObject& saw = Body("Saw", {-3, 0}, RigidbodyType2D::Kinematic);
    Circle(saw, 0.5f, true);
    saw.GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    auto& sawRec = saw.AddComponent<Recorder>();
    SceneObject& target = Body("Monkey", {0, 0}, targetType);
    target.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Box(target, {1, 1});
    auto& targetRec = target.AddComponent<Recorder>();
    Step(60);  // passes from x = -3 to x = 3
    EXPECT_EQ(sawRec.Sequence(), "TriggerEnter TriggerStay TriggerExit") << static_cast<int>(targetType);
    EXPECT_EQ(targetRec.Sequence(), "TriggerEnter TriggerStay TriggerExit");
    // Overlapping while the centre is within 1 of the box's: 2 m at 0.1 m per step.
    EXPECT_NEAR(sawRec.Count("TriggerStay") + 1, 20, 1);
    EXPECT_EQ(sawRec.First("TriggerEnter")->other, "Monkey");
    EXPECT_EQ(targetRec.First("TriggerEnter")->other, "Saw");
    EXPECT_NEAR(Pos(target).x, 0.f, 1e-6);  // a trigger pushes nothing
  }
}

TEST_F(TriggerTest, TwoStaticCollidersNeverTrigger) {
  SceneObject& zone = Static("Zone", {0, 0});
  Box(zone, {2, 2}, true);
  auto& rec = zone.AddComponent<Recorder>();
  SceneObject& wall = Static("Wall", {0.5f, 0});
  Box(wall, {1, 1});
  Step(5);
  EXPECT_TRUE(rec.events.empty());
}

TEST_F(TriggerTest, TriggerSwitchedOnAtRunTimeLetsTheBallThrough) {
  SceneObject& floor = Static("Floor", {0, -0.5f});
  auto& box = Box(floor, {4, 1});
  auto& floorRec = floor.AddComponent<Recorder>();
  SceneObject& ball = Body("Ball", {0, 0.5f});
  Circle(ball, 0.5f);
  auto& ballRec = ball.AddComponent<Recorder>();
  Step(20);
  EXPECT_EQ(ballRec.Sequence(), "CollisionEnter CollisionStay");
  box.SetIsTrigger(true);
  Step(40);
  EXPECT_EQ(ballRec.Sequence(), "CollisionEnter CollisionStay CollisionExit TriggerEnter TriggerStay TriggerExit");
  EXPECT_EQ(floorRec.Sequence(), ballRec.Sequence());
  EXPECT_LT(Pos(ball).y, -1.f);
  box.SetIsTrigger(false);  // and back: solid again for the next ball
  SceneObject& second = Body("Second", {1, 0.5f});
  Circle(second, 0.5f);
  Step(30);
  EXPECT_NEAR(Pos(second).y, 0.5f, 0.02f);
}

// Switched off while something overlaps it, the world's only trigger still ends the overlap for both
// sides, and switched on again it begins a new one.
TEST_F(TriggerTest, TheOnlyTriggerSwitchedOffWhileOverlappingSendsTheExit) {
  SceneObject& zone = Static("Zone", {0, 0});
  auto& box = Box(zone, {2, 2}, true);
  auto& zoneRec = zone.AddComponent<Recorder>();
  SceneObject& candy = Body("Candy", {0, 0}, RigidbodyType2D::Kinematic);
  Circle(candy, 0.3f);
  auto& candyRec = candy.AddComponent<Recorder>();
  Step(2);
  ASSERT_EQ(zoneRec.Sequence(), "TriggerEnter TriggerStay");
  box.SetIsTrigger(false);
  Step(3);
  EXPECT_EQ(zoneRec.Sequence(), "TriggerEnter TriggerStay TriggerExit");
  EXPECT_EQ(candyRec.Sequence(), zoneRec.Sequence());
  box.SetIsTrigger(true);
  Step(2);
  EXPECT_EQ(zoneRec.Sequence(), "TriggerEnter TriggerStay TriggerExit TriggerEnter TriggerStay");
  EXPECT_EQ(candyRec.Sequence(), zoneRec.Sequence());
}

struct ExitCase {
  const char* name;
  void (*leave)(SceneObject& mover);
};

// Whatever takes a collider out of the world, the partner hears the exit at once.
TEST_F(TriggerTest, LeavingTheWorldSendsTheExitToThePartner) {
  const ExitCase cases[] = {
      {"collider disabled", [](SceneObject& o) { o.GetComponent<Collider2D>()->SetEnabled(false); }},
      {"object deactivated", [](SceneObject& o) { o.SetActive(false); }},
      {"object destroyed",
       [](SceneObject& o) {
         Destroy(o);
         SceneManager::ProcessEndOfFrame();
       }},
      {"parent deactivated", [](SceneObject& o) { o.transform().parent()->object().SetActive(false); }},
  };
  for (const ExitCase& c : cases) {
    ResetAll();
    SceneObject& mouth = Static("Mouth", {0, 0});
    Box(mouth, {2, 2}, true);
    auto& rec = mouth.AddComponent<Recorder>();
    SceneObject& holder = Static("Holder", {0, 0});
    SceneObject& candy = Body("Candy", {0, 0}, RigidbodyType2D::Kinematic, &holder);
    Circle(candy, 0.3f);
    Step(2);
    ASSERT_EQ(rec.Sequence(), "TriggerEnter TriggerStay") << c.name;
    c.leave(candy);
    EXPECT_EQ(rec.Sequence(), "TriggerEnter TriggerStay TriggerExit") << c.name;
    Step(3);
    EXPECT_EQ(rec.Count("TriggerExit"), 1) << c.name;
    EXPECT_EQ(rec.Count("TriggerEnter"), 1) << c.name;
  }
}

// Reacts to a trigger by destroying or deactivating what entered, or itself.
class Eater : public Behaviour {
 public:
  enum class Mode { DestroyOther, DeactivateOther, DestroyOtherNow, DeactivateSelf };
  Mode mode = Mode::DestroyOther;
  int eaten = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    ++eaten;
    SceneObject& o = other.object();
    switch (mode) {
      case Mode::DestroyOther:
        Destroy(o);
        break;
      case Mode::DeactivateOther:
        o.SetActive(false);
        break;
      case Mode::DestroyOtherNow:
        DestroyImmediate(o);
        break;
      case Mode::DeactivateSelf:
        object().SetActive(false);
        break;
    }
  }
};

TEST_F(TriggerTest, ChangingTheWorldInsideACallbackIsSafe) {
  for (Eater::Mode mode : {Eater::Mode::DestroyOther, Eater::Mode::DeactivateOther, Eater::Mode::DestroyOtherNow,
                           Eater::Mode::DeactivateSelf}) {
    ResetAll();
    SceneObject& mouth = Static("Mouth", {0, 0});
    Box(mouth, {4, 1}, true);
    auto& eater = mouth.AddComponent<Eater>();
    eater.mode = mode;
    // Several candies enter in the same step, touching each other too.
    std::vector<Recorder*> recs;
    for (int i = 0; i < 4; ++i) {
      SceneObject& candy = Body("Candy" + std::to_string(i), {-1.5f + i * 0.9f, 1.2f});
      Circle(candy, 0.5f);
      recs.push_back(&candy.AddComponent<Recorder>());
    }
    for (int i = 0; i < 60; ++i) Frame(1);
    const int expected = mode == Eater::Mode::DeactivateSelf ? 1 : 4;
    EXPECT_EQ(eater.eaten, expected) << static_cast<int>(mode);
  }
}

TEST_F(TriggerTest, TriggersCanBeLeftOutOfQueries) {
  SceneObject& zone = Static("Zone", {0, 0});
  Box(zone, {2, 2}, true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), zone.GetComponent<Collider2D>());
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
}

}  // namespace
}  // namespace physicstest
