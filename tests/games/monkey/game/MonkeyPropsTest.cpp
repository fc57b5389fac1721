// The level props the rules do not move (the hint marker, a pulsing prop, a follower) built from a
// template and stepped in the headless app; and the skin table with its clip files as shipped.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "games/monkey/Dataskin.hpp"
#include "games/monkey/LevelParts.hpp"
#include "tests/games/monkey/game/MonkeyGameFixture.hpp"

namespace Quorvale::Monkey {
namespace {

using namespace Parts;

constexpr const char* kProps = R"({
  "children": [
    {"name": "Hint", "components": [{"type": "Scale"}]},
    {"name": "Pulse", "transform": {"scale": [1, 1]},
     "components": [{"type": "ScaleLoop", "scale": [2, 0.5, 1], "duration": 0.25}]},
    {"name": "Pivot", "transform": {"position": [1, 2]}},
    {"name": "Fist", "components": [{"type": "ThePunch", "pivot": "Pivot", "radius": 0.5},
                                    {"type": "ShootIndex"}, {"type": "MayHutKhi", "hole": "Pivot"}]}
  ]})";

class MonkeyProps : public MonkeyWholeApp {
 protected:
  engine::SceneObject& Build() {
    auto root = std::make_unique<engine::SceneObject>("Props");
    std::vector<std::string> errors;
    EXPECT_TRUE(engine::TemplateLoader::BuildFromText(kProps, *root, "props.json", &errors));
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return engine::AttachToScene(std::move(root));
  }
  engine::Transform& T(engine::SceneObject& root, const char* path) { return *root.transform().Find(path); }
};

TEST_F(MonkeyProps, TheHintPulsesAndSwingsAndThePropsMoveAsTheirTemplateSays) {
  BootToMenu();
  engine::SceneObject& root = Build();
  engine::Transform& hint = T(root, "Hint");
  engine::Transform& pulse = T(root, "Pulse");
  engine::Transform& fist = T(root, "Fist");
  Frames(1);
  // The follower is on its pivot from its first frame, and stays there as the pivot moves.
  EXPECT_FLOAT_EQ(fist.position().x, 1);
  EXPECT_FLOAT_EQ(fist.position().y, 2);
  T(root, "Pivot").SetPosition({-3, 0.5f, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(fist.position().x, -3);
  EXPECT_FLOAT_EQ(fist.position().y, 0.5f);
  // 0.25 s: the pulse is at its scale; 0.4 s: the hint at 1.1; 0.5 s: the pulse back at 1.
  Seconds(0.25f - 1.f / 30);
  EXPECT_NEAR(pulse.localScale().x, 2.f, 0.05f);
  EXPECT_NEAR(pulse.localScale().y, 0.5f, 0.05f);
  Seconds(0.15f);
  EXPECT_NEAR(hint.localScale().x, 1.1f, 0.01f);
  EXPECT_NEAR(hint.localScale().y, 1.1f, 0.01f);
  Seconds(0.1f);
  EXPECT_NEAR(pulse.localScale().x, 1.f, 0.05f);
  // 0.8 s: the hint back at 1; 1.5 s: turned to 300 degrees; 3 s: back at 0.
  Seconds(0.3f);
  EXPECT_NEAR(hint.localScale().x, 1.f, 0.01f);
  Seconds(0.7f);
  EXPECT_NEAR(hint.localEulerAngles().z, 300.f, 3.f);
  Seconds(1.5f);
  EXPECT_NEAR(hint.localEulerAngles().z, 0.f, 3.f);
  // And again at 3.6 s (nine swings of 0.4 s): the loops never end.
  Seconds(0.6f);
  EXPECT_NEAR(hint.localScale().x, 1.1f, 0.02f);
}

TEST_F(MonkeyProps, TheSkinTableHasSixSkinsWhoseClipsAndVariantsAllLoad) {
  BootToMenu();
  const auto table = Dataskin::Read(engine::Paths::ReadResourceText("monkey/Dataskin").value_or(""));
  ASSERT_TRUE(table.value) << table.error;
  ASSERT_EQ(table.value->skins.size(), 6u);
  for (const Dataskin::Skin& s : table.value->skins) {
    SCOPED_TRACE(s.id);
    EXPECT_GE(s.skins.size(), 2u);
    EXPECT_LE(s.skins.size(), 3u);
    engine::SceneObject& o = engine::SceneObject::Create("Dressed");
    auto& sr = o.AddComponent<engine::SpriteRenderer>();
    auto& anim = o.AddComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(anim.LoadSkeletonData(s.data));
    for (const std::string& variant : s.skins) {
      anim.skeleton().SetSkin(variant);
      for (const std::string& clip : {s.idle, s.win, s.swing}) {
        ASSERT_TRUE(anim.animationState().SetAnimation(0, clip, true)) << clip;
        anim.Advance(0.05f);
        ASSERT_TRUE(sr.sprite) << clip;
        // Every frame is a picture of this skin and variant.
        EXPECT_NE(sr.sprite->path.find(variant), std::string::npos) << sr.sprite->path;
        EXPECT_TRUE(engine::Paths::FindResource(sr.sprite->path, {".svg"})) << sr.sprite->path;
      }
    }
    engine::Destroy(o);
  }
  // Any index outside the table dresses as skin 0.
  const Dataskin& d = *table.value;
  for (auto [id, want] : {std::pair{0, 0}, {5, 5}, {6, 0}, {-1, 0}, {1000, 0}})
    EXPECT_EQ(d.GetSkinById(id), &d.skins[static_cast<size_t>(want)]) << id;
  EXPECT_EQ(Dataskin{}.GetSkinById(0), nullptr);
}

TEST_F(MonkeyProps, TheMonkeysPlayTheirSkinsAnimations) {
  BootToMenu();
  EnterGame();
  Frames(2);
  engine::SceneObject* monkey = Find("Monkey1");
  ASSERT_NE(monkey, nullptr);
  auto* anim = monkey->GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(anim, nullptr);
  ASSERT_TRUE(anim->animationState().GetCurrent(0));
  EXPECT_EQ(anim->animationState().GetCurrent(0)->animationName, "sad low");  // waiting on the bar
  Play();                                                                     // level 1 by its stored plan
  ASSERT_NE(Find("WinPopUp"), nullptr);
  EXPECT_EQ(anim->animationState().GetCurrent(0)->animationName, "happy low");  // arrived
}

TEST(MonkeyDataskin, ABrokenTableIsRefusedWithItsReason) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"{\"skins\": [", "not a JSON object"},
      {"{\"skins\": []}", "no \"skins\" list"},
      {R"({"skins": [{"id": "A", "skins": ["a"]}]})", "skin 0: \"data\" is not a name"},
      {R"({"skins": [{"id": "A", "data": "x.anim", "skins": []}]})", "skin 0: no variants"},
      {R"({"skins": [{"id": "A", "data": "x.anim", "skins": ["a"]}, {"id": "B", "data": "y.anim", "skins": [3]}]})",
       "skin 1: a variant is not a name"},
      {R"({"skins": [{"id": "A", "data": "x.anim", "skins": ["a"], "win": 2}]})", "skin 0: \"win\" is not a name"},
  };
  for (const Case& c : cases) {
    const auto r = Dataskin::Read(c.text);
    EXPECT_FALSE(r.value) << c.text;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
  const auto ok = Dataskin::Read(R"({"skins": [{"id": "A", "data": "x.anim", "skins": ["a", "b"]}]})");
  ASSERT_TRUE(ok.value);
  EXPECT_EQ(ok.value->skins[0].idle, "sad low");  // the defaults
  EXPECT_EQ(ok.value->skins[0].win, "happy low");
  EXPECT_EQ(ok.value->skins[0].swing, "swing");
}

}  // namespace
}  // namespace Quorvale::Monkey
