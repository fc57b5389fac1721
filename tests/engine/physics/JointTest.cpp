// Hinges with motors and limits, rope and spring joints, chains built at run time, breaking.
#include <cmath>

#include "PhysicsTestSupport.hpp"
#include "engine/physics/DistanceJoint2D.hpp"
#include "engine/physics/FixedJoint2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"

namespace physicstest {
namespace {

class JointTest : public PhysicsTest {};

TEST_F(JointTest, HingeMotorTurnsAtItsSpeedAndFollowsRunTimeChanges) {
  SceneObject& wheel = Body("Wheel", {0, 0});
  Box(wheel, {2, 0.2f});
  auto& hinge = wheel.AddComponent<HingeJoint2D>();  // pinned to the world at its centre
  hinge.SetUseMotor(true);
  hinge.SetMotor({90.f, 100000.f});
  Step(50);  // one second
  EXPECT_NEAR(wheel.GetComponent<Rigidbody2D>()->angularVelocity(), 90.f, 0.5f);
  EXPECT_NEAR(wheel.transform().rotation(), 90.f, 2.f);
  EXPECT_NEAR(hinge.jointAngle(), wheel.transform().rotation(), 1e-3);
  EXPECT_NEAR(Pos(wheel).x, 0.f, 1e-3);
  EXPECT_NEAR(Pos(wheel).y, 0.f, 1e-3);
  hinge.SetMotorSpeed(-180.f);
  Step(25);
  EXPECT_NEAR(wheel.GetComponent<Rigidbody2D>()->angularVelocity(), -180.f, 1.f);
  EXPECT_NEAR(wheel.transform().rotation(), 0.f, 3.f);
  hinge.SetMaxMotorTorque(0);  // a motor without torque lets it spin freely on
  hinge.SetUseMotor(false);
  float before = wheel.GetComponent<Rigidbody2D>()->angularVelocity();
  Step(5);
  EXPECT_NEAR(wheel.GetComponent<Rigidbody2D>()->angularVelocity(), before, 5.f);
}

TEST_F(JointTest, HingeLimitsStopTheSwing) {
  SceneObject& arm = Body("Arm", {1, 0});
  Box(arm, {2, 0.2f});
  auto& hinge = arm.AddComponent<HingeJoint2D>();
  hinge.SetAnchor({-1, 0});  // pinned at its left end: gravity swings it down
  hinge.SetUseLimits(true);
  hinge.SetLimits({-30.f, 30.f});
  Step(100);
  EXPECT_NEAR(hinge.jointAngle(), -30.f, 1.f);
  EXPECT_NEAR(arm.transform().rotation(), -30.f, 1.f);
  EXPECT_NEAR(hinge.connectedAnchor().x, 0.f, 1e-5);  // the world point it was pinned at
}

TEST_F(JointTest, MaxDistanceOnlyGoesSlackButHoldsAtItsLength) {
  struct Case {
    bool maxOnly;
    float startY;     // the bob's start: 1 below the anchor, with the joint's distance 2
    float expectedY;  // after a short while
  };
  for (Case c : {Case{true, -1.f, -2.f}, Case{false, -1.f, -2.f}}) {
    ResetAll();
    SceneObject& bob = Body("Bob", {0, c.startY});
    Circle(bob, 0.1f);
    auto& rope = bob.AddComponent<DistanceJoint2D>();
    rope.SetAutoConfigureConnectedAnchor(false);
    rope.SetConnectedAnchor({0, 0});
    rope.SetDistance(2.f);
    rope.SetMaxDistanceOnly(c.maxOnly);
    bob.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    bob.GetComponent<Rigidbody2D>()->SetVelocity({0, 1});  // towards the anchor
    Step(20);
    // A rope lets it come closer; a rigid rod pushes it back out to 2.
    if (c.maxOnly)
      EXPECT_GT(Pos(bob).y, -0.7f);
    else
      EXPECT_NEAR(Vec2::Distance(Pos(bob), {0, 0}), 2.f, 0.02f);
    bob.GetComponent<Rigidbody2D>()->SetGravityScale(1);
    Step(150);
    EXPECT_NEAR(Vec2::Distance(Pos(bob), {0, 0}), 2.f, 0.02f);
    EXPECT_NEAR(Pos(bob).y, c.expectedY, 0.05f);
  }
}

TEST_F(JointTest, SpringPullsTowardItsDistance) {
  SceneObject& gum = Static("Gum", {0, 0});
  Box(gum, {1, 0.2f}, true);
  auto& gumBody = gum.AddComponent<Rigidbody2D>();
  gumBody.SetBodyType(RigidbodyType2D::Static);
  SceneObject& candy = Body("Candy", {1, 1});
  Circle(candy, 0.2f, true);
  auto& spring = candy.AddComponent<SpringJoint2D>();
  spring.SetConnectedBody(&gumBody);
  spring.SetAutoConfigureDistance(false);
  spring.SetDistance(0.03f);
  spring.SetAnchor({0, 0.3f});
  spring.SetAutoConfigureConnectedAnchor(false);
  spring.SetConnectedAnchor({0, 0});
  spring.SetFrequency(4);
  spring.SetDampingRatio(1);
  Step(200);
  Vec2 anchorWorld = candy.transform().TransformPoint({0, 0.3f});
  EXPECT_LT(Vec2::Distance(anchorWorld, {0, 0}), 0.25f);
}

TEST_F(JointTest, ChainBuiltAtRunTimeHangsFromTheWorld) {
  // Five links, each hinged to the one above; the first to the world.
  Rigidbody2D* above = nullptr;
  std::vector<SceneObject*> links;
  for (int i = 0; i < 5; ++i) {
    SceneObject& link = Body("Link" + std::to_string(i), {0.5f + i, 0});
    Box(link, {1, 0.1f});
    auto& hinge = link.AddComponent<HingeJoint2D>();
    hinge.SetAnchor({-0.5f, 0});
    hinge.SetConnectedBody(above);
    above = link.GetComponent<Rigidbody2D>();
    links.push_back(&link);
  }
  Step(100);
  // It swings down but stays linked: each link's left end sits on the right end of the one above.
  EXPECT_LT(Pos(*links[4]).y, -0.5f);
  EXPECT_LT(Vec2::Distance(links[0]->transform().TransformPoint({-0.5f, 0}), {0, 0}), 0.02f);
  for (std::size_t i = 1; i < links.size(); ++i) {
    Vec2 top = links[i]->transform().TransformPoint({-0.5f, 0});
    Vec2 bottom = links[i - 1]->transform().TransformPoint({0.5f, 0});
    EXPECT_LT(Vec2::Distance(top, bottom), 0.03f) << i;
  }
  // Removing the top hinge drops the whole chain.
  Destroy(*links[0]->GetComponent<HingeJoint2D>());
  SceneManager::ProcessEndOfFrame();
  Step(20);
  EXPECT_LT(Pos(*links[0]).y, -1.f);
}

TEST_F(JointTest, JointBreaksPastItsBreakForce) {
  SceneObject& weight = Body("Weight", {0, -1});
  Box(weight, {0.5f, 0.5f});
  weight.GetComponent<Rigidbody2D>()->SetMass(10);  // ~98 N at rest
  auto& fixed = weight.AddComponent<FixedJoint2D>();
  fixed.SetBreakForce(200);
  int breaks = 0;
  fixed.onBreak = [&](Joint2D&) { ++breaks; };
  Step(30);
  EXPECT_EQ(breaks, 0);
  EXPECT_NEAR(Pos(weight).y, -1.f, 0.01f);
  weight.GetComponent<Rigidbody2D>()->SetMass(30);  // ~294 N
  Step(5);
  EXPECT_EQ(breaks, 1);
  SceneManager::ProcessEndOfFrame();
  EXPECT_EQ(weight.GetComponent<FixedJoint2D>(), nullptr);
  Step(20);
  EXPECT_LT(Pos(weight).y, -1.3f);
}

TEST_F(JointTest, JointComesBackWhenItsBodyReturns) {
  SceneObject& pendulum = Body("Pendulum", {0, -1});
  Circle(pendulum, 0.1f);
  auto& rope = pendulum.AddComponent<DistanceJoint2D>();
  rope.SetAutoConfigureConnectedAnchor(false);
  rope.SetConnectedAnchor({0, 0});
  Step(2);
  EXPECT_TRUE(rope.inWorld());
  pendulum.SetActive(false);
  EXPECT_FALSE(rope.inWorld());
  pendulum.SetActive(true);
  Step(50);
  EXPECT_TRUE(rope.inWorld());
  EXPECT_NEAR(Vec2::Distance(Pos(pendulum), {0, 0}), 1.f, 0.02f);
}

}  // namespace
}  // namespace physicstest
