// The level templates: every shipped one passes the engine loader's own check (as
// `hub --check-template` runs it) and reads back to the layout it was written from; every hazard
// kind survives the trip through a template; and the reader takes world points through moved and
// mirrored parents.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Paths.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/json/JsonText.hpp"
#include "games/monkey/LevelParts.hpp"
#include "games/monkey/LevelPartsRegistry.hpp"
#include "games/monkey/LevelTemplate.hpp"
#include "games/monkey/rules/MonkeyTemplate.hpp"
#include "tests/games/monkey/MonkeyEveryKindLayout.hpp"
#include "tools/monkey_gen/MonkeyVerifier.hpp"

namespace Quorvale::Monkey {
namespace {

class MonkeyTemplates : public testing::Test {
 protected:
  void SetUp() override {
    engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
    RegisterLevelParts();
    engine::TemplateLoader::ClearCache();
  }
  void TearDown() override { engine::TemplateLoader::ClearCache(); }
};

TEST_F(MonkeyTemplates, EveryShippedTemplatePassesTheLoadersCheckAndReadsBackTheSame) {
  int checked = 0;
  for (int n = 1; n <= 350; ++n) {
    SCOPED_TRACE("Level " + std::to_string(n));
    const std::vector<std::string> errors = engine::TemplateLoader::Check("Level " + std::to_string(n));
    EXPECT_TRUE(errors.empty()) << errors.front();
    const auto layout = ReadShippedLayout(HUB_TEST_RESOURCES, n);
    ASSERT_TRUE(layout.value) << layout.error;
    // Written again, it is the same text: the writer and the reader agree to the last bit.
    const std::string again = WriteTemplate(*layout.value);
    EXPECT_EQ(again, ReadText(TemplatePath(HUB_TEST_RESOURCES, n)));
    ++checked;
  }
  EXPECT_EQ(checked, 350);
}

TEST_F(MonkeyTemplates, EveryKindOfPartGoesIntoATemplateAndComesBack) {
  const Layout l = EveryKindLayout();
  ASSERT_EQ(Validate(l, kEveryKindRecord), "");
  Tuning tuning;
  tuning.endSpeed = 9.5f;
  tuning.timeBtwClick = 0.5f;
  const auto read = ReadTemplateText(WriteTemplate(l, tuning), "Level 7.json");
  ASSERT_TRUE(read.value) << read.error;
  EXPECT_EQ(WriteLayout(read.value->layout), WriteLayout(l));
  EXPECT_EQ(read.value->tuning.endSpeed, 9.5f);
  EXPECT_EQ(read.value->tuning.timeBtwClick, 0.5f);
}

// A small level whose parts sit under moved, scaled and mirrored parents.
constexpr const char* kMoved = R"({
  "components": [{"type": "GameController", "rope": "Rope", "movementRink": "Stage/RopeEnd",
    "barBeginMonkeyLeft": "Stage/A", "barBeginMonkeyRight": "Stage/B", "barEndMonkeyLeft": "Stage/C",
    "barEndMonkeyRight": "Stage/D", "car": "Holder/Car"}],
  "children": [
    {"name": "Post", "transform": {"position": [-3, 5]}},
    {"name": "Rope", "components": [{"type": "RopeSystem", "ObjectMask": ["Obstacle"], "startPos": "Post",
      "rinkMovement": "Stage/RopeEnd"}]},
    {"name": "Holder", "transform": {"scale": [-1, 1]}, "children": [{"name": "Car", "components": [{"type": "Car"}]}]},
    {"name": "Stage", "transform": {"position": [1, 0], "scale": [-2, 1]}, "children": [
      {"name": "A", "transform": {"position": [1, 4]}}, {"name": "B", "transform": {"position": [2, 4]}},
      {"name": "C", "transform": {"position": [-1, -5]}}, {"name": "D", "transform": {"position": [-2, -5]}},
      {"name": "RopeEnd", "transform": {"position": [1, 3]},
       "components": [{"type": "RinkMovement", "targetLayer": ["Target"]}]},
      {"name": "Goal", "layer": "Target", "transform": {"position": [-1, -4]},
       "colliders": [{"type": "Circle", "radius": 0.25}]},
      {"name": "Block", "layer": "Obstacle",
       "colliders": [{"type": "Polygon", "points": [[0, 0], [1, 0], [1, 1], [0, 1]]}]},
      {"name": "Peg", "transform": {"position": [0.5, 2], "scale": [-0.5, 3]}, "layer": "Obstacle",
       "colliders": [{"type": "Circle", "radius": 0.4}], "components": [{"type": "Hock", "ropeLayer": ["Rope"]}]},
      {"name": "Laser", "transform": {"position": [0, -1], "rotation": 30},
       "components": [{"type": "LazerGun", "whatIsObject": ["Obstacle"]}]}
    ]}
  ]})";

TEST_F(MonkeyTemplates, WorldPointsComeThroughMovedAndMirroredParents) {
  const auto read = ReadTemplateText(kMoved, "moved.json");
  ASSERT_TRUE(read.value) << read.error;
  const Layout& l = read.value->layout;
  // Stage: x' = 1 - 2x.
  EXPECT_FLOAT_EQ(l.ropeEnd.x, -1);
  EXPECT_FLOAT_EQ(l.target.x, 3);
  EXPECT_FLOAT_EQ(l.targetRadius, 0.5f);  // the circle's radius times the x scales' magnitudes
  EXPECT_FLOAT_EQ(l.startBarLeft, -3);    // the bar's ends ordered left to right in the world
  EXPECT_FLOAT_EQ(l.startBarRight, -1);
  EXPECT_FLOAT_EQ(l.endBarLeft, 3);
  EXPECT_FLOAT_EQ(l.endBarRight, 5);
  EXPECT_EQ(l.carDirection, -1);  // the holder is mirrored
  ASSERT_EQ(l.obstacles.size(), 1u);
  // The mirrored square stays counter-clockwise, so the rules take it.
  const auto& p = l.obstacles[0].points;
  ASSERT_EQ(p.size(), 4u);
  float area = 0;
  for (size_t i = 0; i < p.size(); ++i) area += p[i].x * p[(i + 1) % 4].y - p[(i + 1) % 4].x * p[i].y;
  EXPECT_FLOAT_EQ(area / 2, 2.f);
  ASSERT_EQ(l.pegs.size(), 1u);
  EXPECT_FLOAT_EQ(l.pegs[0].center.x, 0);
  EXPECT_FLOAT_EQ(l.pegs[0].radius, 0.4f);  // 0.4 x |-0.5| x |-2|
  ASSERT_EQ(l.hazards.lasers.size(), 1u);
  // The aim is the world direction of its x axis: (cos 30, sin 30) through x' = -2x.
  EXPECT_NEAR(l.hazards.lasers[0].angle, std::atan2(0.5f, -2 * std::cos(30 * 3.14159265f / 180)) * 180 / 3.14159265f,
              1e-3f);
  EXPECT_EQ(Validate(l, Level{1, 2, 0, 1, 1}), "");
}

TEST_F(MonkeyTemplates, AMissingPartIsNamed) {
  struct Case {
    std::string change, reason;
  } cases[] = {
      {R"({"components": [{"type": "LevelManager"}]})", "no GameController"},
      {R"({"components": [{"type": "GameController"}]})", "GameController.rope is not set"},
  };
  for (const Case& c : cases) {
    const auto read = ReadTemplateText(c.change, "Level 1.json");
    EXPECT_FALSE(read.value);
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
  }
  // A target layer with nothing on it.
  nlohmann::json j = engine::ParseJson<nlohmann::json>(kMoved);
  j["children"][3]["children"][5]["layer"] = "Default";
  const auto read = ReadTemplateText(engine::DumpJson(j), "moved.json");
  EXPECT_FALSE(read.value);
  EXPECT_NE(read.error.find("target layers"), std::string::npos) << read.error;
}

}  // namespace
}  // namespace Quorvale::Monkey
