// Collisions: the velocity threshold, the callbacks and what a Collision2D says.
#include <cmath>

#include "PhysicsTestSupport.hpp"

namespace physicstest {
namespace {

class CollisionTest : public PhysicsTest {
 protected:
  // A ball moving down at `speed` (no gravity) a little above still ground.
  SceneObject& DropBall(float speed, float bounciness) {
    SceneObject& ground = Static("Ground", {0, -0.5f});
    Box(ground, {20, 1});
    ground.AddComponent<Recorder>();
    SceneObject& ball = Body("Ball", {0, 0.6f});
    Circle(ball, 0.5f).SetBounciness(bounciness);
    ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0, -speed});
    ball.AddComponent<Recorder>();
    return ball;
  }
};

TEST_F(CollisionTest, VelocityThresholdDecidesWhetherASlowHitBounces) {
  struct Case {
    float threshold;
    bool setAfterCreation;  // changed at run time: existing fixtures and contacts follow
    bool bounces;
  };
  for (Case c : {Case{1.0f, false, true}, Case{3.0f, false, false}, Case{3.0f, true, false}, Case{1.0f, true, true}}) {
    ResetAll();
    if (!c.setAfterCreation) Physics2D::SetVelocityThreshold(c.threshold);
    SceneObject& ball = DropBall(2.f, 1.f);
    if (c.setAfterCreation) {
      Physics2D::SetVelocityThreshold(c.threshold == 1.0f ? 5.0f : 0.5f);
      Step(1);
      Physics2D::SetVelocityThreshold(c.threshold);
    }
    Step(30);
    float vy = ball.GetComponent<Rigidbody2D>()->velocity().y;
    if (c.bounces) {
      EXPECT_NEAR(vy, 2.f, 0.05f) << "threshold " << c.threshold;
      EXPECT_GT(Pos(ball).y, 0.6f);
    } else {
      EXPECT_NEAR(vy, 0.f, 0.05f) << "threshold " << c.threshold;
      EXPECT_NEAR(Pos(ball).y, 0.5f, 0.02f);
    }
  }
}

// Relative velocity is the other's velocity minus this one's, taken before the impact is resolved.
TEST_F(CollisionTest, RelativeVelocityIsTheOthersMinusOursAtImpact) {
  SceneObject& ball = DropBall(5.f, 0.f);
  Step(10);
  SceneObject* ground = SceneManager::Find("Ground");
  const Recorder::Event* onBall = ball.GetComponent<Recorder>()->First("CollisionEnter");
  const Recorder::Event* onGround = ground->GetComponent<Recorder>()->First("CollisionEnter");
  ASSERT_TRUE(onBall && onGround);
  EXPECT_NEAR(onBall->collision.relativeVelocity.y, 5.f, 1e-4);
  EXPECT_NEAR(onGround->collision.relativeVelocity.y, -5.f, 1e-4);
  // Seen from the ball: the other collider is the ground's, normals point from the ground to the ball.
  EXPECT_EQ(onBall->collision.collider, ground->GetComponent<Collider2D>());
  EXPECT_EQ(onBall->collision.otherCollider, ball.GetComponent<Collider2D>());
  EXPECT_EQ(onBall->collision.rigidbody, nullptr);
  EXPECT_EQ(onBall->collision.otherRigidbody, ball.GetComponent<Rigidbody2D>());
  EXPECT_EQ(onBall->collision.gameObject, ground);
  EXPECT_EQ(onGround->collision.gameObject, &ball);
  ASSERT_GE(onBall->collision.contactCount(), 1);
  EXPECT_NEAR(onBall->collision.GetContact(0).normal.y, 1.f, 1e-4);
  EXPECT_NEAR(onGround->collision.GetContact(0).normal.y, -1.f, 1e-4);
  EXPECT_NEAR(onBall->collision.GetContact(0).point.y, 0.f, 0.02f);
}

TEST_F(CollisionTest, EnterOnceStayEachStepExitOnce) {
  SceneObject& ball = DropBall(2.f, 0.f);
  Step(20);
  auto* rec = ball.GetComponent<Recorder>();
  EXPECT_EQ(rec->Count("CollisionEnter"), 1);
  int stays = rec->Count("CollisionStay");
  EXPECT_GT(stays, 10);
  Step(5);
  EXPECT_EQ(rec->Count("CollisionStay"), stays + 5);
  ball.GetComponent<Rigidbody2D>()->SetVelocity({0, 10});
  Step(5);
  EXPECT_EQ(rec->Sequence(), "CollisionEnter CollisionStay CollisionExit");
  EXPECT_EQ(rec->First("CollisionExit")->collision.contactCount(), 0);
}

// A behaviour destroyed during the frame hears nothing more, though it lives on until the frame's end;
// the other side goes on hearing the touch and its end.
TEST_F(CollisionTest, ABehaviourDestroyedInTheFrameHearsNoMoreTouches) {
  SceneObject& ball = DropBall(2.f, 0.f);
  Step(20);
  auto* rec = ball.GetComponent<Recorder>();
  auto* groundRec = SceneManager::Find("Ground")->GetComponent<Recorder>();
  ASSERT_EQ(rec->Sequence(), "CollisionEnter CollisionStay");
  const std::size_t heard = rec->events.size();
  const int groundStays = groundRec->Count("CollisionStay");
  Destroy(*rec);
  Step(3);
  EXPECT_EQ(groundRec->Count("CollisionStay"), groundStays + 3);
  ball.GetComponent<Rigidbody2D>()->SetVelocity({0, 10});
  Step(5);
  EXPECT_EQ(groundRec->Sequence(), "CollisionEnter CollisionStay CollisionExit");
  EXPECT_EQ(rec->events.size(), heard);
}

// Stays are gathered only for the sides whose behaviours answer them; a behaviour that answers them,
// added while the contact lasts, hears them from the next step, with the contact points seen from its
// own side.
TEST_F(CollisionTest, StaysReachOnlyTheSidesThatAnswerThemAndALateListener) {
  struct EntersOnly : Behaviour {
    int enters = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
  };
  SceneObject& ground = Static("Ground", {0, -0.5f});
  Box(ground, {20, 1});
  auto& groundEnters = ground.AddComponent<EntersOnly>();
  SceneObject& ball = Body("Ball", {0, 0.6f});
  Circle(ball, 0.5f);
  auto& ballEnters = ball.AddComponent<EntersOnly>();
  Step(30);
  EXPECT_EQ(groundEnters.enters, 1);
  EXPECT_EQ(ballEnters.enters, 1);
  auto& late = ground.AddComponent<Recorder>();
  Step(5);
  EXPECT_EQ(late.Count("CollisionStay"), 5);
  EXPECT_EQ(late.Count("CollisionEnter"), 0);
  const Recorder::Event& last = late.events.back();
  ASSERT_GT(last.collision.contactCount(), 0);
  EXPECT_NEAR(last.collision.GetContact(0).normal.y, -1.f, 1e-3);  // from the ball down toward the ground
  EXPECT_EQ(last.other, "Ball");
  auto& ballStays = ball.AddComponent<Recorder>();
  Step(3);
  EXPECT_EQ(ballStays.Count("CollisionStay"), 3);
  EXPECT_NEAR(ballStays.events.back().collision.GetContact(0).normal.y, 1.f, 1e-3);
  EXPECT_EQ(late.Count("CollisionStay"), 8);
}

// Bodies that rest on each other with nobody listening start to report when a listener arrives
// later, on either side or on the body's object above the touching part: stays from the next step,
// no enter for a touch that began unheard, and an exit when they part.
TEST_F(CollisionTest, ATouchNobodyHeardReportsToAListenerAddedLater) {
  for (const char* listener : {"Ground", "Cup", "Part"}) {
    ResetAll();
    SceneObject& ground = Static("Ground", {0, -0.5f});
    Box(ground, {20, 1});
    SceneObject& cup = Body("Cup", {0, 1});
    SceneObject& part = Static("Part", {0, 0.5f}, &cup);
    part.transform().SetLocalPosition({0, -0.5f, 0});
    Box(part, {1, 0.2f});
    Step(40);
    SceneObject& hearer = std::string(listener) == "Ground" ? ground : std::string(listener) == "Cup" ? cup : part;
    auto& late = hearer.AddComponent<Recorder>();
    Step(3);
    EXPECT_EQ(late.Count("CollisionStay"), 3) << listener;
    EXPECT_EQ(late.Count("CollisionEnter"), 0) << listener;
    cup.GetComponent<Rigidbody2D>()->SetPosition({0, 5});
    Step(1);
    EXPECT_EQ(late.Count("CollisionExit"), 1) << listener;
  }
}

// A listener that takes a quiet behaviour's place in one frame (the object's component count is the
// same afterwards) hears the touch from the next step, as one added beside it would.
TEST_F(CollisionTest, AListenerSwappedForAQuietBehaviourInOneFrameHearsTheTouch) {
  struct Quiet : Behaviour {};
  SceneObject& ground = Static("Ground", {0, -0.5f});
  Box(ground, {20, 1});
  auto& quiet = ground.AddComponent<Quiet>();
  SceneObject& cup = Body("Cup", {0, 1});
  Box(cup, {1, 0.2f});
  Step(40);
  Destroy(quiet);
  auto& late = ground.AddComponent<Recorder>();
  SceneManager::ProcessEndOfFrame();  // the quiet one goes before the next step looks
  Step(3);
  EXPECT_EQ(late.Count("CollisionStay"), 3);
  cup.GetComponent<Rigidbody2D>()->SetPosition({0, 5});
  Step(1);
  EXPECT_EQ(late.Count("CollisionExit"), 1);
}

// A body's collider on a child object reports to the child and to the body's object.
TEST_F(CollisionTest, CallbacksReachTheColliderObjectAndTheBodyObject) {
  SceneObject& ground = Static("Ground", {0, -0.5f});
  Box(ground, {20, 1});
  SceneObject& body = Body("Cup", {0, 1});
  body.AddComponent<Recorder>();
  SceneObject& part = Static("Part", {0, 0.5f}, &body);
  part.transform().SetLocalPosition({0, -0.5f, 0});
  Box(part, {1, 0.2f});
  part.AddComponent<Recorder>();
  Step(40);
  EXPECT_EQ(body.GetComponent<Recorder>()->Count("CollisionEnter"), 1);
  EXPECT_EQ(part.GetComponent<Recorder>()->Count("CollisionEnter"), 1);
  EXPECT_EQ(part.GetComponent<Collider2D>()->attachedRigidbody(), body.GetComponent<Rigidbody2D>());
  EXPECT_NEAR(Pos(body).y, 0.6f, 0.03f);  // the part (0.2 high) rests on the ground
}

TEST_F(CollisionTest, LayerMatrixLetsBodiesPassThrough) {
  Physics2D::SetLayerName(8, "Ghost");
  const int ghost = Physics2D::NameToLayer("Ghost");
  ASSERT_EQ(ghost, 8);
  Physics2D::IgnoreLayerCollision(0, ghost);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(ghost, 0));
  SceneObject& ball = DropBall(3.f, 0.f);
  ball.SetLayer(ghost);  // changed after creation: read at the next step
  Step(30);
  EXPECT_LT(Pos(ball).y, -1.f);
  EXPECT_EQ(ball.GetComponent<Recorder>()->Count("CollisionEnter"), 0);
  // Allowed again: a second ball on that layer lands.
  Physics2D::IgnoreLayerCollision(0, ghost, false);
  SceneObject& second = Body("Second", {3, 0.6f});
  second.SetLayer(ghost);
  Circle(second, 0.5f);
  Step(50);
  EXPECT_NEAR(Pos(second).y, 0.5f, 0.02f);
}

TEST_F(CollisionTest, ALayerChangedInASettledWorldIsReadAtTheNextStep) {
  Physics2D::SetLayerName(8, "Ghost");
  Physics2D::IgnoreLayerCollision(0, 8);
  SceneObject& ground = Static("Ground", {0, -0.5f});
  Box(ground, {20, 1});
  SceneObject& ball = Body("Ball", {0, 0.5f});
  Circle(ball, 0.5f);
  Step(30);
  ASSERT_NEAR(Pos(ball).y, 0.5f, 0.02f);  // resting: no code has moved anything for many steps
  ball.SetLayer(8);
  Step(30);
  EXPECT_LT(Pos(ball).y, -1.f);
}

TEST_F(CollisionTest, BodiesOfManyKindsRestOnMirroredShapes) {
  // An L-shaped (concave) floor under a parent mirrored in x; the same outline unmirrored is the
  // reflection, so a ball dropped at -x must land where one dropped at +x lands on the original.
  const std::vector<Vec2> outline = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
  struct Case {
    Vec3 scale;
    Vec3 euler;
    float dropX;
  };
  for (Case c : {Case{{1, 1, 1}, {}, 2.5f}, Case{{-1, 1, 1}, {}, -2.5f}, Case{{1, 1, 1}, {0, 180, 0}, -2.5f},
                 Case{{1, -1, 1}, {180, 0, 0}, 2.5f}}) {
    ResetAll();
    SceneObject& parent = Static("Parent", {0, 0});
    parent.transform().SetLocalScale(c.scale);
    parent.transform().SetLocalEulerAngles(c.euler);
    SceneObject& floor = Static("Floor", {0, 0}, &parent);
    floor.AddComponent<PolygonCollider2D>().SetPath(outline);
    EXPECT_EQ(floor.GetComponent<PolygonCollider2D>()->points().size(), outline.size());
    SceneObject& ball = Body("Ball", {c.dropX, 3});
    Circle(ball, 0.25f);
    Step(100);
    EXPECT_NEAR(Pos(ball).y, 1.25f, 0.03f)
        << "scale " << c.scale.x << "," << c.scale.y << " euler " << c.euler.x << "," << c.euler.y;
    EXPECT_NEAR(Pos(ball).x, c.dropX, 0.02f);
    // And a ray from above meets the top of the arm at the mirrored place.
    RaycastHit2D hit = Physics2D::Raycast({c.dropX * 0.2f, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 3.f, 1e-3);
  }
}

}  // namespace
}  // namespace physicstest
