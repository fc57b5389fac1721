// Area and surface effectors.
#include "PhysicsTestSupport.hpp"
#include "engine/physics/AreaEffector2D.hpp"
#include "engine/physics/SurfaceEffector2D.hpp"

namespace physicstest {
namespace {

class EffectorTest : public PhysicsTest {};

TEST_F(EffectorTest, AreaEffectorPushesBodiesInsideAlongItsAngle) {
  Physics2D::SetGravity({0, 0});
  SceneObject& fan = Static("Fan", {0, 0});
  fan.transform().SetRotation(90);  // the angle is relative to the fan: 0 + 90 = straight up
  Box(fan, {2, 2}, true).SetUsedByEffector(true);
  auto& area = fan.AddComponent<AreaEffector2D>();
  area.forceAngle = 0;
  area.forceMagnitude = 10;
  SceneObject& inside = Body("Inside", {0.5f, 0});
  Circle(inside, 0.1f);
  SceneObject& outside = Body("Outside", {5, 0});
  Circle(outside, 0.1f);
  Step(1);
  // One step of 10 N on 1 kg.
  EXPECT_NEAR(inside.GetComponent<Rigidbody2D>()->velocity().y, 0.2f, 1e-4);
  EXPECT_NEAR(inside.GetComponent<Rigidbody2D>()->velocity().x, 0.f, 1e-4);
  // Exact equality works because gravity is off and the ball at x = 5 is far outside the 2 by 2
  // area, so nothing acts on it.
  EXPECT_EQ(outside.GetComponent<Rigidbody2D>()->velocity(), Vec2(0, 0));
  // Angle 0 now means world +x whatever the fan's rotation, so later pushes show up in x while y
  // keeps its 0.2.
  area.useGlobalAngle = true;
  area.SetUseColliderMask(true);
  area.SetColliderMask(~1);  // not the Default layer: nothing is pushed
  Step(1);
  EXPECT_NEAR(inside.GetComponent<Rigidbody2D>()->velocity().y, 0.2f, 1e-4);
  // All bits set lets the Default layer through again; one step adds 10 * 0.02 / 1 = 0.2 in x.
  area.SetColliderMask(-1);
  Step(1);
  EXPECT_NEAR(inside.GetComponent<Rigidbody2D>()->velocity().x, 0.2f, 1e-4);
  area.SetEnabled(false);
  Step(1);
  // Another push would have made this 0.4.
  EXPECT_NEAR(inside.GetComponent<Rigidbody2D>()->velocity().x, 0.2f, 1e-4);
}

TEST_F(EffectorTest, SurfaceEffectorCarriesWhatRestsOnIt) {
  for (float speed : {2.f, -1.f}) {
    ResetAll();
    SceneObject& belt = Static("Belt", {0, -0.5f});
    // At speed 2 the crate travels at most about 4 units in 100 steps of 0.02 s, well within the
    // 20 units of belt on either side.
    Box(belt, {40, 1}).SetUsedByEffector(true);
    belt.AddComponent<SurfaceEffector2D>().SetSpeed(speed);
    SceneObject& crate = Body("Crate", {0, 0.5f});
    Box(crate, {1, 1}).SetFriction(1);
    Step(100);
    EXPECT_NEAR(crate.GetComponent<Rigidbody2D>()->velocity().x, speed, 0.05f);
    // The belt's top is at y = 0, so a crate 1 high rests with its centre at 0.5.
    EXPECT_NEAR(Pos(crate).y, 0.5f, 0.02f);
  }
}

}  // namespace
}  // namespace physicstest
