// The level props in the headless engine with real physics: ropes and their weights, moving
// platforms and their riders, and bullet switches with what they set off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/DistanceJoint2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "games/shooter/GW_Bullets.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Gun.hpp"
#include "games/shooter/GW_Platform.hpp"
#include "games/shooter/GW_Props.hpp"
#include "games/shooter/GW_Ragdoll.hpp"
#include "games/shooter/GW_Rope.hpp"
#include "games/shooter/GW_Switch.hpp"
#include "tests/games/shooter/game/ShooterScene.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace shootertest {
namespace {

using namespace Quorvale::Gunwick;
using engine::SceneObject;

// Props are built here from bare scene objects, not from the level templates, so a test knows the
// exact sizes and distances it measures. The fixture adds no floor, so a body that nothing holds
// keeps falling.
class ShooterProps : public ShooterScene {
 protected:
  // The object is placed in world space before its body is added, so the body starts where the
  // object stands. With a parent the object is destroyed together with it.
  static SceneObject& Body(const std::string& name, engine::Vec2 at, engine::RigidbodyType2D type,
                           SceneObject* parent = nullptr) {
    SceneObject& o = parent ? SceneObject::Create(name, *parent) : SceneObject::Create(name);
    o.transform().SetPosition({at.x, at.y, 0});
    o.AddComponent<engine::Rigidbody2D>().SetBodyType(type);
    return o;
  }
  // A hook at (0, 3) and a weight whose hinge is 2.7 below it, tied by links of `linkDistance`.
  Rope& MakeRope(float linkDistance) {
    // The distance is captured by value because the template keeps the lambda after this call's
    // parameter is gone.
    engine::Templates::Register("test/Link", [linkDistance](SceneObject& o) {
      auto& rb = o.AddComponent<engine::Rigidbody2D>();
      rb.SetUseAutoMass(false);
      rb.SetMass(0.08f);
      o.AddComponent<engine::CircleCollider2D>().SetIsTrigger(true);
      auto& j = o.AddComponent<engine::DistanceJoint2D>();
      // Automatic distance would measure the gap between the joined bodies, so it is switched off
      // for the distance set below to hold.
      j.SetAutoConfigureDistance(false);
      j.SetDistance(linkDistance);
    });
    SceneObject& root = SceneObject::Create("Rope");
    auto& rope = root.AddComponent<Rope>();
    rope.lr.Reset(&root.AddComponent<engine::LineRenderer>());
    rope.hook.Reset(Body("Hook", {0, 3}, engine::RigidbodyType2D::Static, &root).GetComponent<engine::Rigidbody2D>());
    SceneObject& weight = Body("Weight", {0, 0}, engine::RigidbodyType2D::Dynamic, &root);
    weight.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 0.6f});
    rope.weight.Reset(&weight.AddComponent<Weight>());
    SceneObject& hinge = SceneObject::Create("Hinge", weight);
    // Half of the 0.6 box puts the hinge on the weight's top edge, at y 0.3. From the hook at y 3
    // that leaves 3 - 0.3 = 2.7 of rope.
    hinge.transform().SetLocalPosition({0, 0.3f, 0});
    rope.hingePos.Reset(&hinge);
    rope.linkPrefab = engine::Templates::Find("test/Link");
    weight_ = &weight;
    return rope;
  }
  // The weight of the rope made last, not owned here. Each MakeRope call points it at the new
  // weight.
  SceneObject* weight_ = nullptr;
};

TEST_F(ShooterProps, ARopeHoldsItsWeightUntilItsHookGoes) {
  Rope& rope = MakeRope(0.3f);
  // The rope's fields are filled in after the component is added, so its links can be counted only
  // once a frame has run.
  Frames(1);
  EXPECT_EQ(rope.linkCount(), 9) << "2.7 of rope in links of 0.3";
  EXPECT_TRUE(rope.tied());
  ASSERT_EQ(rope.listLine.size(), 10u) << "the hook, eight links and the hinge in place of the last";
  EXPECT_EQ(rope.listLine.back().get(), rope.hingePos.get());
  Seconds(1.5f);
  // The weight starts at y 0 and may sag a little as the joints stretch. In 1.5 s of free fall it
  // would drop about 11 units (0.5 * 9.81 * 1.5 * 1.5), so -1.2 clearly tells hanging from
  // falling.
  EXPECT_GT(weight_->transform().position().y, -1.2f) << "the weight hangs";
  EXPECT_TRUE(rope.lr->enabled);
  engine::Destroy(rope.hook->object());
  Frames(2);
  EXPECT_TRUE(rope.isDead);
  EXPECT_FALSE(rope.lr->enabled) << "the line goes with the hook";
  Seconds(1.f);
  // One second of free fall is about 4.9 units, well past -3 even from a weight that has barely
  // sagged.
  EXPECT_LT(weight_->transform().position().y, -3.f) << "the weight falls";
}

TEST_F(ShooterProps, ALinkDistanceOfZeroOrLessMakesNoLinks) {
  // Zero would divide the 2.7 of rope by nothing, and -0.5 would give a negative count. Both must
  // end with no links and a logged reason.
  for (float d : {0.f, -0.5f}) {
    // Capture starts before the rope exists, so the message is caught whether it is logged while
    // building or in the first frame.
    engine::Log::StartCapture();
    Rope& rope = MakeRope(d);
    Frames(1);
    EXPECT_EQ(rope.linkCount(), 0) << d;
    EXPECT_FALSE(rope.tied()) << d;
    EXPECT_TRUE(engine::Log::Contains("no links are made")) << d;
    engine::Log::StopCapture();
    Seconds(1.f);
    EXPECT_LT(weight_->transform().position().y, -3.f) << "an untied weight falls";
    // The rope goes at once so that the next pass starts without it. Its weight goes too, so
    // weight_ must not be read again before the next MakeRope.
    engine::DestroyImmediate(rope.object());
  }
}

// A platform of `nodes` waypoints along x (0, 2, 4 ...) at height y, moving at 1 unit a second.
Platform& MakePlatform(int nodes, float y = 0) {
  SceneObject& root = SceneObject::Create("Platform");
  auto& p = root.AddComponent<Platform>();
  SceneObject& body = SceneObject::Create("Body", root);
  // The root stands at the origin, so these local positions are world positions as well.
  body.transform().SetLocalPosition({0, y, 0});
  body.AddComponent<engine::Rigidbody2D>();
  body.AddComponent<engine::BoxCollider2D>().SetSize({1.4f, 0.3f});
  body.AddComponent<StealBox>();
  p.platform.Reset(&body);
  // Waypoint 0 is where the body already stands, so the first real leg leads to waypoint 1. With
  // `nodes` at 0 the list stays empty.
  for (int i = 0; i < nodes; ++i) {
    SceneObject& node = SceneObject::Create("Node " + std::to_string(i), root);
    node.transform().SetLocalPosition({2.f * static_cast<float>(i), y, 0});
    p.platformPos.emplace_back(node);
  }
  // Waypoints are 2 apart, so at this speed a leg takes 2 s.
  p.speed = 1.f;
  return p;
}

TEST_F(ShooterProps, APlatformRunsToItsLastWaypointAndBackToTheFirst) {
  Platform& p = MakePlatform(2);
  Frames(1);
  ASSERT_TRUE(p.moving());
  EXPECT_TRUE(p.rb2d->isKinematic());
  EXPECT_TRUE(p.platform->GetComponent<Box>()->isPlatform);
  Seconds(1.f);
  EXPECT_NEAR(p.platform->transform().position().x, 1.f, 0.05f);
  // That makes 2.5 s in all: the platform reaches x 2 after 2 s and spends the other 0.5 s coming
  // back, which gives x 1.5. The tolerance takes in the extra first frame.
  Seconds(1.5f);
  EXPECT_EQ(p.index, 0) << "at the last waypoint it heads back to the first";
  EXPECT_NEAR(p.platform->transform().position().x, 1.5f, 0.1f);
}

TEST_F(ShooterProps, APlatformWithUnderTwoWaypointsStaysStillAndSaysSo) {
  for (int nodes : {0, 1}) {
    engine::Log::StartCapture();
    Platform& p = MakePlatform(nodes);
    // The body is moved away from its single waypoint at x 0, so a platform that jumped to that
    // waypoint would be noticed.
    p.platform->transform().SetLocalPosition({3, 1, 0});
    Seconds(1.f);
    EXPECT_FALSE(p.moving()) << nodes;
    EXPECT_TRUE(engine::Log::Contains("needs two to move")) << nodes;
    EXPECT_FLOAT_EQ(p.platform->transform().position().x, 3.f) << nodes;
    engine::Log::StopCapture();
    engine::DestroyImmediate(p.object());
  }
}

TEST_F(ShooterProps, AnEnemyOnAPlatformIsFrozenAndCarriedAndGoesLimpWhenKilled) {
  SceneObject& level = SceneObject::Create("Level");
  level.AddComponent<GameController>();
  Platform& p = MakePlatform(2, -1.f);
  // Under the level, the platform and its rider go when the level is destroyed at the end.
  p.object().transform().SetParent(&level.transform());
  // The platform's centre is at y -1 and its box is 0.3 high, so its top is at -0.85. The enemy
  // starts 0.01 above that and lands almost at once.
  SceneObject* enemy =
      engine::Instantiate(engine::Templates::Find("Gunwick/Parts/Enemy"), {0, -0.84f, 0}, 0.f, &level.transform());
  ASSERT_NE(enemy, nullptr);
  Seconds(0.5f);
  Ragdoll& r = *enemy->GetComponent<Ragdoll>();
  EXPECT_EQ(enemy->transform().parent(), &p.platform->transform()) << "the rider is the platform's child";
  for (auto& part : r.bodyParts) EXPECT_TRUE(part->isKinematic()) << part->object().name();
  // Both are read after the enemy has settled, when the platform is near x 0.5. One second later
  // it is near 1.5, still short of the waypoint at 2, so the rider must have moved a full unit
  // without a turn.
  float x0 = enemy->transform().position().x, bodyY = r.body->transform().position().y;
  Seconds(1.f);
  EXPECT_NEAR(enemy->transform().position().x - x0, 1.f, 0.1f) << "carried along";
  EXPECT_NEAR(r.body->transform().position().y, bodyY, 0.05f) << "standing, not falling through";
  EXPECT_FALSE(r.isDead);
  r.Dead();
  for (auto& part : r.bodyParts) EXPECT_FALSE(part->isKinematic()) << part->object().name();
  // A platform may still ask for a freeze after the death. The request must be refused, or the
  // limp body would stiffen again.
  r.Kinematic(true);
  EXPECT_FALSE(r.bodyParts[0]->isKinematic()) << "a dead body is not frozen again";
  engine::DestroyImmediate(level);
}

// A switch and what it sets off: pressed by a bullet's trigger contact or by anything that hits it.
class ShooterSwitches : public ShooterProps {
 protected:
  // The switch is given just the effect object. What a press does depends on the component the
  // test has put on that object, and an object without one is allowed.
  Bullet_ButtonObject& MakeSwitch(SceneObject& effect) {
    SceneObject& sw = SceneObject::Create("Switch");
    sw.transform().SetPosition({0, -2, 0});
    sw.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.3f});
    auto& b = sw.AddComponent<Bullet_ButtonObject>();
    b.spriteRenderer.Reset(&sw.AddComponent<engine::SpriteRenderer>());
    b.IbtnObjectEffect.Reset(&effect);
    return b;
  }
};

TEST_F(ShooterSwitches, AFallingCratePressesASwitchOnceAndItsTntGoesOff) {
  SceneObject& level = SceneObject::Create("Level");
  level.AddComponent<GameController>();
  SceneObject* tnt =
      engine::Instantiate(engine::Templates::Find("Gunwick/Parts/TNT"), {4, 0, 0}, 0.f, &level.transform());
  // A static body keeps the TNT at (4, 0), so it cannot go off by falling and hitting something.
  tnt->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  tnt->GetComponent<BoxTNT>()->IsButton = true;
  SceneObject& effect = SceneObject::Create("Effect");
  effect.AddComponent<Bullet_BombEffetObject>().tnt.Reset(tnt->GetComponent<BoxTNT>());
  Bullet_ButtonObject& sw = MakeSwitch(effect);
  // The raw pointer is no good once the TNT is destroyed, so the check below asks this reference,
  // which turns false when its object is gone.
  engine::Ref<SceneObject> tntRef(*tnt);
  // The crate starts 2 above the switch. Falling that far takes about 0.64 s, so 1 s is enough for
  // the hit and the blast.
  engine::Instantiate(engine::Templates::Find("Gunwick/Parts/Crate"), {0, 0, 0}, 0.f, &level.transform());
  Seconds(1.f);
  EXPECT_TRUE(sw.state) << "a crate falling on it presses it";
  EXPECT_EQ(sw.spriteRenderer->sprite->path, "Gunwick/art/switch_on");
  EXPECT_FALSE(tntRef) << "its TNT went off";
  EXPECT_NE(level.transform().Find("Explosion"), nullptr) << "the blast is part of the level";
  sw.OnChangedButton();  // a second hit does nothing
  EXPECT_TRUE(sw.state);
  engine::DestroyImmediate(level);
}

TEST_F(ShooterSwitches, ABulletThroughASwitchTakesTheGlassAwayAndBringsTheSteelIn) {
  SceneObject& glass = SceneObject::Create("Glass");
  SceneObject& steel = SceneObject::Create("Steel");
  // The steel starts inactive, so finding it active later proves that the switch brought it in.
  steel.SetActive(false);
  SceneObject& outline = SceneObject::Create("Outline");
  auto& outlineSprite = outline.AddComponent<engine::SpriteRenderer>();
  SceneObject& effects = SceneObject::Create("Effects");
  effects.AddComponent<Bullet_DisapearObject>().glass.Reset(&glass);
  Bullet_ButtonObject& away = MakeSwitch(effects);
  SceneObject& effects2 = SceneObject::Create("Effects2");
  auto& appear = effects2.AddComponent<Bullet_AppearObject>();
  appear.stealBox.Reset(&steel);
  appear.strokeObject.Reset(&outlineSprite);
  Bullet_ButtonObject& in = MakeSwitch(effects2);
  in.object().GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  // Moved 3 to the right, clear of the solid switch that MakeSwitch put at x 0.
  in.transform().SetPosition({3, -2, 0});
  Frames(1);
  // A bullet fired through both: the first is solid and turns it back, so fire one at each.
  for (float x : {-2.f, 1.f}) {
    // Each bullet starts 2 to the left of its own switch: -2 for the one at 0, and 1 for the one
    // at 3. Starting at 1 is already past the solid switch, whose right edge is at 0.25.
    SceneObject* bullet = engine::Instantiate(engine::Templates::Find("Gunwick/Parts/Bullet"), {x, -2, 0}, 0.f);
    bullet->GetComponent<BulletScript>()->OnStartShoot({1, 0});
    Seconds(0.3f);
    // The first bullet has bounced back and is removed so that it cannot take part in the second
    // shot.
    engine::DestroyImmediate(*bullet);
  }
  EXPECT_TRUE(away.state);
  EXPECT_FALSE(glass.activeSelf());
  EXPECT_TRUE(in.state) << "a bullet's trigger contact presses it";
  EXPECT_TRUE(steel.activeSelf());
  EXPECT_FALSE(outline.activeSelf());
}

TEST_F(ShooterSwitches, ASwitchWithoutAnEffectOnlyChangesItsPicture) {
  SceneObject& nothing = SceneObject::Create("Nothing");
  Bullet_ButtonObject& sw = MakeSwitch(nothing);
  Frames(1);
  // The press is made directly, with no physics, so the result depends on the switch alone.
  sw.OnChangedButton();
  EXPECT_TRUE(sw.state);
  EXPECT_EQ(sw.spriteRenderer->sprite->path, "Gunwick/art/switch_on");
}

}  // namespace
}  // namespace shootertest
