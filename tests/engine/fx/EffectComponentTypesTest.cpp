/*
 * Builds one scene object from a JSON template that carries six effect components, then reads the
 * fields back from the live components. The types have to be registered first, because the
 * template names them by string and the loader looks them up. A second template with two faulty
 * fields checks that problems are gathered in the error list, each with a text that points to the
 * field or the form expected.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/data/ComponentRegistry.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/fx/EffectComponentTypes.hpp"
#include "engine/fx/SpriteShatter.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace fxtest {
namespace {

TEST(EffectComponentTypes, TemplatesSetTheFieldsOfEveryEffectComponent) {
  engine::RegisterEffectComponentTypes();
  // The values are chosen to differ from one another, so a field filled from the wrong key is
  // likely to show.
  const char* text = R"({"name": "Fx", "components": [
    {"type": "ParticleSystem", "duration": 0.5, "loop": true, "startSpeed": [1, 3], "startSize": 0.3,
     "shape": "Circle", "simulationSpace": "World", "stopAction": "Disable", "startColor": "#ff8000",
     "bursts": [{"time": 0.1, "count": [4, 8], "cycles": 2, "interval": 0.2}], "sortingOrder": 7},
    {"type": "LineRenderer", "positions": [[0, 0], [1, 2, 0]], "startWidth": 0.13, "endWidth": 0.05,
     "textureMode": "Tile", "useWorldSpace": false, "numCapVertices": 3},
    {"type": "TrailRenderer", "time": 0.25, "minVertexDistance": 0.02, "endColor": "#00000000"},
    {"type": "SpriteShatter", "fragmentCount": 12, "pattern": "Radial", "seed": 9, "lifetime": 3},
    {"type": "SkeletonGraphic", "animationName": "idle", "loop": true, "timeScale": 0.5},
    {"type": "Animator", "speed": 2, "skin": "red"}]})";
  engine::SceneObject root("Fx");
  std::vector<std::string> errors;
  ASSERT_TRUE(engine::TemplateLoader::BuildFromText(text, root, "fx.json", &errors));
  // Reports each loader message as its own failure, so a bad key is named even when the build
  // returns true.
  for (auto& e : errors) ADD_FAILURE() << e;

  auto* ps = root.GetComponent<engine::ParticleSystem>();
  ASSERT_TRUE(ps);
  EXPECT_TRUE(ps->loop);
  // A range takes a pair or a single number: [1, 3] gives a maximum of 3, while 0.3 sets the
  // minimum as well.
  EXPECT_FLOAT_EQ(ps->startSpeed.max, 3.f);
  EXPECT_FLOAT_EQ(ps->startSize.min, 0.3f);
  EXPECT_EQ(ps->shape, engine::ParticleShape::Circle);
  EXPECT_EQ(ps->simulationSpace, engine::ParticleSimulationSpace::World);
  EXPECT_EQ(ps->stopAction, engine::ParticleStopAction::Disable);
  ASSERT_EQ(ps->bursts.size(), 1u);
  EXPECT_EQ(ps->bursts[0].maxCount, 8);
  EXPECT_EQ(ps->bursts[0].cycles, 2);
  EXPECT_EQ(ps->sortingOrder, 7);

  auto* line = root.GetComponent<engine::LineRenderer>();
  ASSERT_TRUE(line);
  // Points may have two or three coordinates; the first is given as [0, 0], the second as [1, 2,
  // 0].
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_FLOAT_EQ(line->GetPosition(1).y, 2.f);
  EXPECT_FLOAT_EQ(line->style.startWidth, 0.13f);
  EXPECT_EQ(line->style.textureMode, engine::LineTextureMode::Tile);
  EXPECT_FALSE(line->useWorldSpace);

  auto* trail = root.GetComponent<engine::TrailRenderer>();
  ASSERT_TRUE(trail);
  EXPECT_FLOAT_EQ(trail->time, 0.25f);
  // The last two of the eight hex digits are alpha.
  EXPECT_FLOAT_EQ(trail->style.endColor.a, 0.f);

  auto* shatter = root.GetComponent<engine::SpriteShatter>();
  ASSERT_TRUE(shatter);
  EXPECT_EQ(shatter->pattern, engine::ShatterPattern::Radial);
  EXPECT_EQ(shatter->seed, 9u);

  // The template type "SkeletonGraphic" creates a SkeletonAnimation component.
  auto* skel = root.GetComponent<engine::SkeletonAnimation>();
  ASSERT_TRUE(skel);
  EXPECT_EQ(skel->startingAnimation, "idle");
  EXPECT_FLOAT_EQ(skel->timeScale, 0.5f);
  auto* anim = root.GetComponent<engine::Animator>();
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->skin, "red");

  errors.clear();
  engine::SceneObject bad("Bad");
  engine::TemplateLoader::BuildFromText(
      R"({"components": [{"type": "ParticleSystem", "startSpeed": "fast"},
                         {"type": "Animator", "transitions": [["Idle", "Go"]]}]})",
      bad, "bad.json", &errors);
  // One message per faulty component, in template order: the first fault does not stop the second
  // component from being read. The transition has two entries where three are needed.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("startSpeed"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("[from, trigger, to]"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace fxtest
