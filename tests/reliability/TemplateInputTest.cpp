// Hostile level templates: numbers out of range, nesting without bound and more objects than any
// level holds are refused with the file, the object and the field named, and nothing aborts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/DataTemplateBuilder.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Feeds level JSON to the template code and checks what is refused, what is still built and what
// the errors say. Text takes one of two routes: Build parses it straight onto a detached root and
// returns the errors, while Write puts it in the temporary resource directory for
// TemplateLoader::Check, Templates::Find and Instantiate to read by path. Bad numbers cost only
// their own field, whereas excessive nesting or a broken bound costs the whole level. The engine's
// state is global, so the fixture resets it on both sides of each test.
class TemplateInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    Templates::Reset();
    TemplateLoader::ClearCache();
    InstallDefaultSystems(false);
    Paths::SetResourceDir(dir_.path());
  }
  void TearDown() override {
    // The scenes are unloaded while the engine state they were made under still stands. Paths is
    // reset here because dir_ is destroyed only after TearDown.
    SceneManager::UnloadAll();
    ResetEngineState();
    Templates::Reset();
    TemplateLoader::ClearCache();
    Paths::Reset();
  }
  void Write(const std::string& resourcePath, const std::string& text) { dir_.Write(resourcePath + ".json", text); }
  // The errors of building the text detached, as a level tool does.
  static std::vector<std::string> Build(const std::string& text, bool* read = nullptr) {
    // The root's name starts the object path in the errors, which is why the tests look for
    // "Level/Candy". The root dies on return, so only the errors and the flag outlive the call.
    SceneObject root("Level");
    std::vector<std::string> errors;
    Log::StartCapture();
    bool ok = TemplateLoader::BuildFromText(text, root, "Pin/Level/Bad.json", &errors);
    Log::StopCapture();
    // The flag tells a text refused as a whole from one that was read but had fields refused.
    if (read) *read = ok;
    return errors;
  }
  // No errors give an empty string, which OrdinaryNestingStillBuilds compares against.
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
  }
  hubtest::TempDir dir_{"template-input"};
};

struct BadNumber {
  const char* name;
  const char* child;  // the JSON of one child object named "Candy"
  const char* field;  // what the error must name
  // Makes gtest print the case's name rather than its raw bytes.
  friend void PrintTo(const BadNumber& c, std::ostream* os) { *os << c.name; }
};

// Each is read where it is written; positions and rotations like these made physics assert.
const BadNumber kBadNumbers[] = {
    {"PositionPastFloat", R"({"name": "Candy", "transform": {"position": [1e39, 0]}})", "transform.position"},
    {"PositionHuge", R"({"name": "Candy", "transform": {"position": [0, 1e300]}})", "transform.position"},
    {"PositionByName", R"({"name": "Candy", "transform": {"position": {"x": -1e30}}})", "transform.position"},
    {"RotationHuge", R"({"name": "Candy", "transform": {"rotation": 1e300}})", "transform.rotation"},
    {"RotationEuler", R"({"name": "Candy", "transform": {"rotation": [0, 0, 1e39]}})", "transform.rotation"},
    {"ScaleHuge", R"({"name": "Candy", "transform": {"scale": 1e39}})", "transform.scale"},
    {"BodyVelocity", R"({"name": "Candy", "body": {"velocity": [1e39, 0]}})", "body Rigidbody2D.velocity"},
    {"BodyMass", R"({"name": "Candy", "body": {"mass": 1e300}})", "body Rigidbody2D.mass"},
    {"CircleRadius", R"({"name": "Candy", "colliders": [{"type": "Circle", "radius": 1e39}]})",
     "colliders[0] CircleCollider2D.radius"},
    {"PolygonPoint", R"({"name": "Candy", "colliders": [{"type": "Polygon", "points": [[0, 0], [1e300, 0], [0, 1]]}]})",
     "colliders[0] PolygonCollider2D.points"},
    {"SortingOrderPastInt", R"({"name": "Candy", "sprite": {"sortingOrder": 99999999999}})",
     "sprite SpriteRenderer.sortingOrder"},
    {"LayerPastInt", R"({"name": "Candy", "layer": 4294967296})", "layer"},
    {"EnumNotListed", R"({"name": "Candy", "body": {"bodyType": 77}})", "body Rigidbody2D.bodyType"},
};

class BadNumberTest : public TemplateInputTest, public ::testing::WithParamInterface<BadNumber> {};

TEST_P(BadNumberTest, IsRefusedNamingFileObjectAndField) {
  const BadNumber& c = GetParam();
  const std::string text = std::string(R"({"children": [)") + c.child + "]}";
  const std::string all = Joined(Build(text));
  // The field must follow the object path directly, as in "Pin/Level/Bad.json: Level/Candy:
  // transform.position", so naming it elsewhere in the message is not enough.
  EXPECT_NE(all.find("Pin/Level/Bad.json: Level/Candy: " + std::string(c.field)), std::string::npos) << all;

  // The same file in the resources: --check-template must not call it sound.
  Write("Pin/Level/Bad", text);
  const std::string checked = Joined(TemplateLoader::Check("Pin/Level/Bad"));
  EXPECT_NE(checked.find(c.field), std::string::npos) << checked;
}

// gtest needs these names to be unique and free of spaces and punctuation, so BadNumber::name must
// stay a plain identifier.
INSTANTIATE_TEST_SUITE_P(Numbers, BadNumberTest, ::testing::ValuesIn(kBadNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

// Built in a scene and stepped: the refused numbers leave the defaults, so physics runs on.
TEST_F(TemplateInputTest, RefusedNumbersNeverReachPhysics) {
  std::string children;
  for (const BadNumber& c : kBadNumbers) {
    std::string child = c.child;
    // Gives each sibling its own name. The 7 is the length of "Candy" with both quotes; a case
    // without that name would make replace throw.
    child.replace(child.find("\"Candy\""), 7, std::string("\"") + c.name + "\"");
    if (!children.empty()) children += ",";
    children += child;
  }
  // Ball pairs a refused position and rotation with a valid dynamic body and circle, so physics
  // really simulates an object whose transform was refused.
  children += R"(, {"name": "Ball", "transform": {"position": [1e39, 1e300], "rotation": 1e300},
                 "body": {"bodyType": "Dynamic"}, "colliders": [{"type": "Circle", "radius": 1}]})";
  Write("Pin/Level/Bad", std::string(R"({"children": [)") + children + "]}");
  Log::StartCapture();
  SceneObject* level = Instantiate(Templates::Find("Pin/Level/Bad"));
  // Refused fields do not refuse the level: it must still be made.
  ASSERT_NE(level, nullptr);
  // Thirty frames of 1/60 s step the world for half a second.
  for (int i = 0; i < 30; ++i) FrameLoop::Frame(1.f / 60.f, false);
  Log::StopCapture();
  SceneObject* ball = level->transform().Find("Ball") ? &level->transform().Find("Ball")->object() : nullptr;
  ASSERT_NE(ball, nullptr);
  // The bound is loose, but far below the 1e39 in the file. A NaN would fail as well, since it
  // compares less than nothing.
  EXPECT_LT(std::abs(ball->transform().position().x), 1e6f);
}

// Holds a function rather than the text, so each huge string is made only when its test runs.
struct Deep {
  const char* name;
  std::string (*make)();
  friend void PrintTo(const Deep& d, std::ostream* os) { *os << d.name; }
};

// Each level opens an object and an array, so 20000 levels nest 40000 deep. The brackets balance,
// leaving depth as the only ground for refusal.
std::string DeepChildren() {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += R"({"name": "N", "children": [)";
  text += "{}";
  for (int i = 0; i < 20000; ++i) text += "]}";
  return R"({"children": [)" + text + "]}";
}

// Puts the depth inside one field's value instead of in the child objects, again with balanced
// brackets.
std::string DeepValue() {
  return R"({"children": [{"name": "Candy", "layer": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
}

// Nothing is closed here, yet the test still expects the depth to be reported, not the missing
// end.
std::string DeepBrackets() { return std::string(1000000, '['); }

class DeepTest : public TemplateInputTest, public ::testing::WithParamInterface<Deep> {};

TEST_P(DeepTest, IsRefusedWholeWithTheReason) {
  const std::string text = GetParam().make();
  // Starts true so that only a refusal reported by the builder can satisfy the check below.
  bool read = true;
  const std::string all = Joined(Build(text, &read));
  EXPECT_FALSE(read);
  // The reason follows the file name with no object between them, because the text is refused
  // before any object can be blamed. The output is cut to 300 characters to keep a failure
  // readable.
  EXPECT_NE(all.find("Pin/Level/Bad.json: nested deeper than"), std::string::npos) << all.substr(0, 300);

  Write("Pin/Level/Deep", text);
  const std::string checked = Joined(TemplateLoader::Check("Pin/Level/Deep"));
  EXPECT_NE(checked.find("nested deeper than"), std::string::npos) << checked.substr(0, 300);
  Log::StartCapture();
  // Unlike a bad number, which leaves a usable template, this leaves no template at all.
  EXPECT_EQ(Templates::Find("Pin/Level/Deep"), nullptr);
  EXPECT_TRUE(Log::Contains("nested deeper than"));
  Log::StopCapture();
}

INSTANTIATE_TEST_SUITE_P(Nesting, DeepTest,
                         ::testing::Values(Deep{"Children", DeepChildren}, Deep{"FieldValue", DeepValue},
                                           Deep{"Brackets", DeepBrackets}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nesting as deep as any level file has (and more) still builds.
TEST_F(TemplateInputTest, OrdinaryNestingStillBuilds) {
  std::string text;
  // Twenty levels of the same shape as DeepChildren, so the depth limit is shown not to catch
  // modest nesting.
  for (int i = 0; i < 20; ++i) text += R"({"name": "N", "children": [)";
  text += R"({"name": "Leaf"})";
  for (int i = 0; i < 20; ++i) text += "]}";
  EXPECT_EQ(Joined(Build(R"({"children": [)" + text + "]}")), "");
}

// Counts the object itself too, so a lone root gives 1.
int CountAll(SceneObject& o) {
  int n = 1;
  for (int i = 0; i < o.transform().childCount(); ++i) n += CountAll(o.transform().GetChild(i).object());
  return n;
}

// Hundreds of overlapping bodies stalled the game; past the limit no more objects are made.
TEST_F(TemplateInputTest, MoreObjectsThanTheLimitAreRefused) {
  Write("Pin/Parts/Candy",
        R"({"body": {"bodyType": "Dynamic"}, "colliders": [{"type": "Circle", "radius": 0.2}], "children": [{}, {}]})");
  std::string children;
  const int count = DataTemplateBuilder::kMaxObjects;  // each brings two children of its own
  // With its two children each part makes three objects, so the file asks for three times the
  // limit, though its own list is no longer than the limit.
  for (int i = 0; i < count; ++i) children += std::string(i ? "," : "") + R"({"template": "Pin/Parts/Candy"})";
  Write("Pin/Level/Many", R"({"children": [)" + children + "]}");

  const std::string checked = Joined(TemplateLoader::Check("Pin/Level/Many"));
  EXPECT_NE(checked.find("more than " + std::to_string(DataTemplateBuilder::kMaxObjects) + " objects"),
            std::string::npos)
      << checked.substr(0, 300);
  SceneObject root("Many");
  Log::StartCapture();
  ASSERT_NE(Templates::Find("Pin/Level/Many"), nullptr);
  // Calling the builder directly fills a detached root and keeps what was made before the limit,
  // where Instantiate would return nothing.
  Templates::Find("Pin/Level/Many")->builder(root);
  Log::StopCapture();
  // The 1 taken off is the root. The slack of 2 equals the children one Candy brings.
  EXPECT_LE(CountAll(root) - 1, DataTemplateBuilder::kMaxObjects + 2);
  // Guards against passing because building stopped far too early.
  EXPECT_GT(CountAll(root), DataTemplateBuilder::kMaxObjects / 2);
}

// Past any bound a level is not the file: Instantiate makes nothing, and the log names the file,
// the object and the bound. Within the bounds the same shapes build.
TEST_F(TemplateInputTest, ALevelPastItsBoundsIsNotMadeAtAll) {
  // Joins n copies with commas and leaves none trailing, which JSON would reject.
  auto repeat = [](int n, const std::string& item) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + item;
    return out;
  };
  const std::string body = R"({"body": {"bodyType": "Dynamic"}, "colliders": [{"type": "Circle", "radius": 0.2}]})";
  const std::string circle = R"({"type": "Circle", "radius": 0.1})";
  // points(3) gives "[0, 0],[1, 0],[2, 0]": distinct points along one line.
  auto points = [](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? ",[" : "[") + std::to_string(i) + ", 0]";
    return out;
  };
  struct Case {
    const char* name;
    std::string text;
    std::string why;  // empty: built
  };
  // Bodies and points are tried both at the bound and one past it, so a check that is off by one
  // fails on one side. The 64 and 256 are written out here and must follow the builder if its
  // limits change.
  const Case cases[] = {
      {"Bodies", R"({"children": [)" + repeat(DataTemplateBuilder::kMaxBodies + 1, body) + "]}",
       "more than " + std::to_string(DataTemplateBuilder::kMaxBodies) + " bodies"},
      {"BodiesAtTheBound", R"({"children": [)" + repeat(DataTemplateBuilder::kMaxBodies, body) + "]}", ""},
      {"Objects", R"({"children": [)" + repeat(DataTemplateBuilder::kMaxObjects + 1, "{}") + "]}",
       "more than " + std::to_string(DataTemplateBuilder::kMaxObjects) + " objects"},
      {"Colliders", R"({"children": [{"name": "Wall", "colliders": [)" + repeat(65, circle) + "]}]}",
       "Wall: colliders: 65 entries, more than the 64"},
      {"Points",
       R"({"children": [{"name": "Floor", "colliders": [{"type": "Edge", "points": [)" + points(257) + "]}]}]}",
       "Floor: colliders[0] EdgeCollider2D.points: 257 entries, more than the 256"},
      {"PointsAtTheBound",
       R"({"children": [{"name": "Floor", "colliders": [{"type": "Edge", "points": [)" + points(256) + "]}]}]}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("Gunwick/Level ") + c.name;
    Write(path, c.text);
    Log::StartCapture();
    SceneObject* made = Instantiate(Templates::Find(path));
    auto lines = Log::StopCapture();
    if (c.why.empty()) {
      ASSERT_NE(made, nullptr);
      // A level that was built must go before the next case, which may expect an empty scene.
      DestroyImmediate(*made);
      continue;
    }
    EXPECT_EQ(made, nullptr);
    // One error line must carry both the file and the reason; finding them on separate lines does
    // not count.
    bool named = false;
    for (const auto& l : lines)
      named |= l.level == LogLevel::Error && l.text.find(path + ".json") != std::string::npos &&
               l.text.find(c.why) != std::string::npos;
    EXPECT_TRUE(named) << (lines.empty() ? "" : lines[0].text);
    // Nothing of it is in the scene.
    int objects = 0;
    // Counts every object visited in the scene, so a half-built level left behind would show.
    SceneManager::ForEachObject([&](SceneObject&) { ++objects; }, true);
    EXPECT_EQ(objects, 0);
  }
}

// Made again and again at run time, as bursts and chain links are, a template stops being made
// once the world would hold more bodies than a scene may.
TEST_F(TemplateInputTest, TheWorldsBodiesStayWithinTheBoundWhateverIsMadeAtRunTime) {
  const std::string body = R"({"body": {"bodyType": "Dynamic"}, "colliders": [{"type": "Circle", "radius": 0.2}]})";
  std::string children;
  // Exactly kMaxBodies, so the template is within its own bound and only the world's total can
  // refuse it.
  for (int i = 0; i < DataTemplateBuilder::kMaxBodies; ++i) children += (i ? "," : "") + body;
  Write("Pin/Parts/Heap", R"({"children": [)" + children + "]}");
  const Template* heap = Templates::Find("Pin/Parts/Heap");
  ASSERT_NE(heap, nullptr);
  int made = 0, refused = 0;
  Log::StartCapture();
  // Nothing made here is destroyed, so the bodies pile up. With bounds of, say, 100 per template
  // and 250 per world, heaps are made at 0 and 100 bodies and refused at 200, since 300 exceeds
  // 250.
  for (int i = 0; i < 10; ++i) {
    // Read before Instantiate, which changes the count, and cast so it compares with the unsigned
    // limit.
    const auto before = static_cast<std::size_t>(PhysicsWorld::Get().world().GetBodyCount());
    SceneObject* o = Instantiate(heap);
    if (o) {
      ++made;
      EXPECT_LE(before + DataTemplateBuilder::kMaxBodies, DataTemplateBuilder::kMaxWorldBodies);
    } else {
      ++refused;
      // A refusal is right only if the whole heap would not have fitted, so refusing too soon
      // fails too.
      EXPECT_GT(before + DataTemplateBuilder::kMaxBodies, DataTemplateBuilder::kMaxWorldBodies);
    }
    // Checked after either outcome, so a refused heap that left bodies behind could not push the
    // world past its limit unseen.
    EXPECT_LE(static_cast<std::size_t>(PhysicsWorld::Get().world().GetBodyCount()),
              DataTemplateBuilder::kMaxWorldBodies);
  }
  auto lines = Log::StopCapture();
  EXPECT_GT(made, 0);
  // Both counts must be above zero, or one branch of the loop was never tested.
  EXPECT_GT(refused, 0);
  bool named = false;
  for (const auto& l : lines)
    named |=
        l.text.find("Pin/Parts/Heap.json: not made") != std::string::npos &&
        l.text.find(std::to_string(DataTemplateBuilder::kMaxWorldBodies) + " a scene may hold") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
