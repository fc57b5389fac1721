// Bodies under gravity, velocity and code moves, and how their transforms follow.
#include <cmath>

#include "PhysicsTestSupport.hpp"
#include "engine/ui/RectTransform.hpp"

namespace physicstest {
namespace {

class BodyMotionTest : public PhysicsTest {};

// Box2D integrates velocity first, then position (semi-implicit Euler): after n steps of h,
// y = y0 + g h^2 n (n + 1) / 2.
TEST_F(BodyMotionTest, FallsTheDistanceOfTheDiscreteIntegration) {
  struct Case {
    float gravityScale;
    int steps;
  };
  for (Case c : {Case{1.f, 50}, Case{2.f, 25}, Case{0.5f, 100}}) {
    ResetAll();
    SceneObject& ball = Body("Ball", {0, 100});
    Circle(ball, 0.5f);
    ball.GetComponent<Rigidbody2D>()->SetGravityScale(c.gravityScale);
    ball.GetComponent<Rigidbody2D>()->SetAngularDrag(0);
    Step(c.steps);
    const double h = Time::fixedDeltaTime(), g = -9.81 * c.gravityScale, n = c.steps;
    const double expected = 100 + g * h * h * n * (n + 1) / 2;
    EXPECT_NEAR(Pos(ball).y, expected, 1e-3) << "gravity scale " << c.gravityScale;
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->velocity().y, g * h * n, 1e-3);
    EXPECT_FLOAT_EQ(Pos(ball).x, 0.f);
  }
}

TEST_F(BodyMotionTest, GravityIsGlobalAndChangeable) {
  Physics2D::SetGravity({0, -29.43f});
  SceneObject& ball = Body("Ball", {0, 0});
  Circle(ball, 0.5f);
  Step(10);
  EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->velocity().y, -29.43f * 0.2f, 1e-3);
  Physics2D::Reset();
  EXPECT_EQ(Physics2D::gravity(), Vec2(0, -9.81f));
}

TEST_F(BodyMotionTest, KinematicMovesByVelocityOnlyAndCanTurnDynamic) {
  SceneObject& o = Body("Pin", {0, 0}, RigidbodyType2D::Kinematic);
  Box(o, {2, 0.2f});
  auto* rb = o.GetComponent<Rigidbody2D>();
  rb->SetVelocity({3, 0});
  rb->AddForce({0, 1000});  // ignored by kinematic bodies
  Step(50);
  EXPECT_NEAR(Pos(o).x, 3.f, 1e-4);
  EXPECT_NEAR(Pos(o).y, 0.f, 1e-6);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  rb->SetVelocity({0, 0});
  Step(10);
  EXPECT_LT(Pos(o).y, -0.05f);
}

TEST_F(BodyMotionTest, ForcesAndImpulses) {
  SceneObject& a = Body("A", {0, 0});
  SceneObject& b = Body("B", {10, 0});
  for (SceneObject* o : {&a, &b}) {
    Circle(*o, 0.5f);
    o->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    o->GetComponent<Rigidbody2D>()->SetMass(2);
  }
  a.GetComponent<Rigidbody2D>()->AddForce({100, 0});                        // one step: dv = F h / m
  b.GetComponent<Rigidbody2D>()->AddForce({100, 0}, ForceMode2D::Impulse);  // at once: dv = J / m
  Step(1);
  EXPECT_NEAR(a.GetComponent<Rigidbody2D>()->velocity().x, 100 * 0.02f / 2, 1e-4);
  EXPECT_NEAR(b.GetComponent<Rigidbody2D>()->velocity().x, 50.f, 1e-4);
  Step(1);  // the force lasted one step only
  EXPECT_NEAR(a.GetComponent<Rigidbody2D>()->velocity().x, 1.f, 1e-4);
  EXPECT_NEAR(a.GetComponent<Rigidbody2D>()->mass(), 2.f, 1e-5);
}

TEST_F(BodyMotionTest, FreezeRotationKeepsTheAngle) {
  SceneObject& o = Body("Box", {0, 0});
  Box(o, {1, 1});
  auto* rb = o.GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetFreezeRotation(true);
  rb->AddTorque(50, ForceMode2D::Impulse);
  Step(10);
  EXPECT_FLOAT_EQ(o.transform().rotation(), 0.f);
  rb->SetFreezeRotation(false);
  rb->AddTorque(5, ForceMode2D::Impulse);
  Step(10);
  EXPECT_GT(o.transform().rotation(), 1.f);
  EXPECT_GT(rb->angularVelocity(), 0.f);  // counter-clockwise, degrees per second
}

TEST_F(BodyMotionTest, TransformMovedByCodeIsReadBeforeTheStep) {
  SceneObject& o = Body("Ball", {0, 0});
  Circle(o, 0.5f);
  auto* rb = o.GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({1, 0});
  Step(5);
  o.transform().SetPosition({20, 5, 0});
  Step(1);
  EXPECT_NEAR(Pos(o).x, 20.02f, 1e-4);  // teleported, velocity kept
  EXPECT_NEAR(Pos(o).y, 5.f, 1e-5);
  EXPECT_NEAR(rb->position().x, 20.02f, 1e-4);
}

TEST_F(BodyMotionTest, KinematicChildRidesItsMovingParent) {
  SceneObject& platform = Static("Platform", {0, 0});
  SceneObject& rider = Body("Rider", {1, 1}, RigidbodyType2D::Kinematic, &platform);
  rider.transform().SetLocalPosition({1, 1, 0});
  Box(rider, {0.5f, 0.5f});
  for (int i = 1; i <= 10; ++i) {
    platform.transform().SetPosition({0.1f * i, 0, 0});  // moved by code (a tween)
    Step(1);
  }
  EXPECT_NEAR(Pos(rider).x, 2.f, 1e-4);
  EXPECT_NEAR(rider.GetComponent<Rigidbody2D>()->position().x, 2.f, 1e-4);
  // The collider moved with it: a query at the new place finds it, the old place is empty.
  EXPECT_EQ(Physics2D::OverlapPoint({2, 1}), rider.GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), nullptr);
}

// A rectangle's layout fields move what lies below it without a transform call: a body and a
// static collider below one follow it all the same, at a step and at a query.
TEST_F(BodyMotionTest, BodiesAndCollidersBelowARectangleFollowItsLayout) {
  SceneObject& panel = SceneObject::Create("Panel");
  auto& layout = panel.AddComponent<RectTransform>();
  SceneObject& rider = Body("Rider", {0, 0}, RigidbodyType2D::Kinematic, &panel);
  Box(rider, {0.5f, 0.5f});
  SceneObject& post = Static("Post", {0, 3}, &panel);
  Box(post, {0.5f, 0.5f});
  Step(3);
  layout.anchoredPosition = {4, 0};
  Step(1);
  ASSERT_NEAR(Pos(rider).x, 4.f, 1e-4);
  EXPECT_NEAR(rider.GetComponent<Rigidbody2D>()->position().x, 4.f, 1e-4);
  layout.anchoredPosition = {8, 0};
  EXPECT_EQ(Physics2D::OverlapPoint({8, 3}), post.GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({4, 3}), nullptr);
}

TEST_F(BodyMotionTest, DynamicChildOfAKinematicCarrierIsCarried) {
  SceneObject& carrier = Body("Carrier", {0, 0}, RigidbodyType2D::Kinematic);
  Box(carrier, {4, 0.2f});
  carrier.GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  SceneObject& ball = Body("Ball", {0, 2});
  Circle(ball, 0.25f);
  ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  ball.transform().SetParent(&carrier.transform());
  Step(50);
  EXPECT_NEAR(Pos(carrier).x, 1.f, 1e-4);
  EXPECT_NEAR(Pos(ball).x, 1.f, 0.03f);  // rides along, one step behind at most
  EXPECT_NEAR(Pos(ball).y, 2.f, 1e-4);
}

// The carried body itself, not only its transform, is where the ride took it: a parent body's write
// moves its child's transform, and the next step reads that back.
TEST_F(BodyMotionTest, ACarriedBodysOwnPositionRidesWithItsCarrier) {
  SceneObject& carrier = Body("Carrier", {0, 0}, RigidbodyType2D::Kinematic);
  Box(carrier, {4, 0.2f});
  carrier.GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  SceneObject& ball = Body("Ball", {0, 2}, RigidbodyType2D::Dynamic, &carrier);
  auto& ballCollider = Circle(ball, 0.25f);
  auto* rb = ball.GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  Step(50);
  EXPECT_NEAR(rb->position().x, 1.f, 0.03f);  // one step behind at most
  EXPECT_EQ(Physics2D::OverlapPoint({1, 2}), &ballCollider);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr);
}

TEST_F(BodyMotionTest, MovePositionTakesOneStepAndKeepsTheBodysVelocity) {
  struct Case {
    RigidbodyType2D type;
    Vec2 target;  // near: a kinematic body travels there; far: it jumps
  };
  for (Case c : {Case{RigidbodyType2D::Kinematic, {0.5f, 1}}, Case{RigidbodyType2D::Kinematic, {30, 0}},
                 Case{RigidbodyType2D::Dynamic, {0.5f, 1}}}) {
    ResetAll();
    SceneObject& o = Body("Mover", {0, 0}, c.type);
    Box(o, {1, 1});
    auto* rb = o.GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->MovePosition(c.target);
    rb->MoveRotation(45);
    Step(1);
    EXPECT_NEAR(Pos(o).x, c.target.x, 1e-4);
    EXPECT_NEAR(Pos(o).y, c.target.y, 1e-4);
    EXPECT_NEAR(o.transform().rotation(), 45.f, 1e-3);
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    Step(1);
    EXPECT_NEAR(Pos(o).x, c.target.x, 1e-4);
  }
}

TEST_F(BodyMotionTest, AnInactiveBodyLeavesTheWorldAndComesBackWithItsVelocity) {
  SceneObject& o = Body("Ball", {0, 0});
  Circle(o, 0.5f);
  auto* rb = o.GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({2, 0});
  Step(1);
  o.SetActive(false);
  EXPECT_FALSE(rb->inWorld());
  EXPECT_EQ(Physics2D::OverlapPoint(Pos(o)), nullptr);
  Step(10);
  EXPECT_NEAR(Pos(o).x, 0.04f, 1e-5);
  o.SetActive(true);
  Step(1);
  EXPECT_NEAR(Pos(o).x, 0.08f, 1e-5);
  EXPECT_NEAR(rb->velocity().x, 2.f, 1e-5);
}

TEST_F(BodyMotionTest, SleepingBodiesWakeWhenTouched) {
  SceneObject& ground = Static("Ground", {0, -1});
  Box(ground, {20, 1});
  SceneObject& box = Body("Box", {0, 0.01f});
  Box(box, {1, 1});
  Step(200);
  EXPECT_TRUE(box.GetComponent<Rigidbody2D>()->IsSleeping());
  box.GetComponent<Rigidbody2D>()->AddForce({0, 10}, ForceMode2D::Impulse);
  EXPECT_FALSE(box.GetComponent<Rigidbody2D>()->IsSleeping());
  Step(1);
  EXPECT_GT(Pos(box).y, 0.1f);
}

// A position freeze and a code move hold however they were set: on a body in the world, or on one
// outside it (an inactive object) that enters afterwards; a freeze cleared lets the body fall.
TEST_F(BodyMotionTest, FreezesAndMovesHoldWhetherSetInOrOutsideTheWorld) {
  for (bool outside : {false, true}) {
    ResetAll();
    SceneObject& frozen = Body("Frozen", {0, 5});
    Circle(frozen, 0.5f);
    SceneObject& mover = Body("Mover", {10, 5}, RigidbodyType2D::Kinematic);
    Box(mover, {1, 1});
    auto* held = frozen.GetComponent<Rigidbody2D>();
    auto* moved = mover.GetComponent<Rigidbody2D>();
    if (outside) {
      frozen.SetActive(false);
      mover.SetActive(false);
    }
    held->SetConstraints(kFreezePositionY);
    held->SetVelocity({2, 0});
    moved->MovePosition({10.5f, 6});
    if (outside) {
      frozen.SetActive(true);
      mover.SetActive(true);
    }
    Step(10);
    EXPECT_NEAR(Pos(frozen).y, 5.f, 1e-4) << (outside ? "set outside the world" : "set in the world");
    EXPECT_GT(Pos(frozen).x, 0.1f);
    EXPECT_NEAR(Pos(mover).x, 10.5f, 1e-4);
    EXPECT_NEAR(Pos(mover).y, 6.f, 1e-4);
    held->SetConstraints(kConstraintsNone);
    Step(10);
    EXPECT_LT(Pos(frozen).y, 4.9f);
  }
}
}  // namespace
}  // namespace physicstest
