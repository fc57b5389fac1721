// Level templates as data: files under a temporary resources folder, built through the template
// providers like the games build them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/ComponentRegistry.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/RenderComponentTypes.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/support/TempDir.hpp"

namespace templatetest {

namespace fs = std::filesystem;
using namespace engine;

enum class Direction { OUT = 0, FREE = 1 };

// Pin's defaults differ from the values in the templates below, so a test can tell where a value
// came from: speed is 1 in the class, 2 in kPin and 5 in the instance named Left.
class Pin : public Behaviour {
 public:
  float speed = 1;
  Direction direction = Direction::OUT;
  bool mustPinHere = false;
  // Not registered as a field in SetUp(), so a template cannot set it and a true value proves that
  // Awake() ran.
  bool awoke = false;
  void Awake() override { awoke = true; }
};

// Candy gathers the kinds of value a field can hold: numbers, text, vectors, a colour, a list,
// references to objects and components, and a pointer to a template.
class Candy : public Behaviour {
 public:
  // The default of 10 has a use of its own: the error test gives 2.5 here, which is refused, and
  // then expects to find 10 untouched.
  int numberSpawn = 10;
  bool isGood = true;
  std::string label;
  Vec2 anchor;
  Vec3 offset;
  Color tint;
  std::vector<float> weights;
  // References are written in JSON as paths, and the paths start at the root of the template
  // rather than at the object that holds the component. A Candy on the child "Candy" with the
  // parent "Pins" therefore gets the level's own Pins object, and "." on the root gets the root.
  Ref<SceneObject> parent;
  Ref<Pin> pin;
  std::vector<Ref<SceneObject>> friends;
  // A plain pointer to a registered template, equal to what Templates::Find() returns for the same
  // path. It owns nothing and builds nothing by itself.
  const Template* burst = nullptr;
};

// Stands in for the renderer's component, which registers itself under this name.
class SpriteRenderer : public Component {
 public:
  std::string sprite;
  int sortingOrder = 0;
};

// The engine parts used here keep static state, so the fixture clears it both before and after a
// test. Tests may then reuse paths such as "Pin/Pin" with other contents without seeing each
// other's templates, objects or registrations.
class TemplateLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetResourceDir(dir_.path());
    SceneManager::UnloadAll();
    Physics2D::Reset();
    Time::Reset();
    Templates::Reset();
    // Loaded templates are remembered by path, and several tests write a different file under a
    // path used before, so the cache must be emptied or the older contents could answer.
    TemplateLoader::ClearCache();
    TemplateLoader::Install();
    // The reset has to come before the registrations below, because it drops component types
    // registered by a game, as the test of default registrations shows for PB_Candy.
    ComponentRegistry::Reset();
    // With this mapping a template may give the direction by name or by number: kPin writes "OUT",
    // while the instance named Right writes 1 and gets FREE.
    ComponentRegistry::RegisterEnum<Direction>({{"OUT", Direction::OUT}, {"FREE", Direction::FREE}});
    // The strings are the type and key names used in the JSON and need not match the C++ names:
    // the key MUSTPINHERE fills mustPinHere. A key that is not listed here cannot be set from a
    // template.
    ComponentRegistry::Register<Pin>("PB_StickBarrier")
        .Field("speed", &Pin::speed)
        .Field("direction", &Pin::direction)
        .Field("MUSTPINHERE", &Pin::mustPinHere);
    ComponentRegistry::Register<Candy>("PB_Candy")
        .Field("numberSpawn", &Candy::numberSpawn)
        .Field("isGood", &Candy::isGood)
        .Field("label", &Candy::label)
        .Field("anchor", &Candy::anchor)
        .Field("offset", &Candy::offset)
        .Field("tint", &Candy::tint)
        .Field("weights", &Candy::weights)
        .Field("parent", &Candy::parent)
        .Field("pin", &Candy::pin)
        .Field("friends", &Candy::friends)
        .Field("burst", &Candy::burst);
    // Capturing starts last, so that the log checks in a test are about what the test does and not
    // about the setup above.
    Log::StartCapture();
  }
  // The scene is unloaded before the templates are dropped, since a live Candy may still point at
  // one through burst.
  void TearDown() override {
    Log::StopCapture();
    SceneManager::UnloadAll();
    Physics2D::Reset();
    Templates::Reset();
    TemplateLoader::ClearCache();
    ComponentRegistry::Reset();
    Paths::Reset();
  }
  // Takes the path in the form Resources::Load() and TemplateLoader::Check() expect, without an
  // extension, and adds ".json" for the file on disk.
  void Write(const std::string& resourcePath, const std::string& text) { dir_.Write(resourcePath + ".json", text); }
  // Ends each line with a newline and gives an empty string for an empty list, so comparing the
  // result with "" checks for no errors and prints them when there are some.
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
  }
  hubtest::TempDir dir_{"template-test"};
};

// The base that the other templates nest or extend. Its tag, kinematic body and Head child are
// there to be inherited, while its speed, box size and Head radius are there to be changed by an
// instance or a variant.
const char* kPin = R"({
  "name": "Pin",
  "tag": "Stick_Barrie",
  "body": {"bodyType": "Kinematic"},
  "colliders": [{"type": "Box", "size": [3, 0.3]}],
  "components": [{"type": "PB_StickBarrier", "speed": 2, "direction": "OUT"}],
  "children": [{"name": "Head", "tag": "Stick_Head", "transform": {"position": [1.5, 0]},
                "colliders": [{"type": "Circle", "radius": 0.4}]}]
})";

// Left and Right are instances of one template with different changes, so a change leaking from
// one to the other would show. The root's component refers to objects further down the file, which
// exist only once the children are built, and the hinge on Flap refers to the body of its sibling
// Candy. The "_note" key is accepted without an error, unlike the unknown key "colour" in the
// error test.
const char* kLevel = R"({
  "_note": "one pin holding a candy over a hinged flap",
  "components": [{"type": "PB_Candy", "pin": "Pins/Left", "parent": ".", "friends": ["Pins/Left/Head", "Flap"]}],
  "children": [
    {"name": "Pins", "children": [
      {"template": "Pin/Pin", "name": "Left", "transform": {"position": [-1, 2], "rotation": 30},
       "components": [{"type": "PB_StickBarrier", "speed": 5, "MUSTPINHERE": true}],
       "overrides": {"Head": {"tag": "Changed", "colliders": [{"type": "Circle", "radius": 0.6}]}}},
      {"template": "Pin/Pin", "name": "Right", "transform": {"position": [1, 2], "scale": [-1, 1]},
       "components": [{"type": "PB_StickBarrier", "direction": 1}]}
    ]},
    {"name": "Candy", "tag": "Candy", "layer": "Water", "transform": {"position": [0, 3, -1]},
     "body": {"mass": 2, "gravityScale": 0.5, "velocity": [1, 0]},
     "colliders": [{"type": "Circle", "radius": 0.25, "bounciness": 0.5}, {"type": "Circle", "radius": 0.5, "isTrigger": true}],
     "components": [{"type": "PB_Candy", "numberSpawn": 3, "isGood": false, "label": "big",
                     "anchor": [0, 0.3], "offset": [1, 2, 3], "tint": "#ff000080", "weights": [0.5, 1, 2],
                     "parent": "Pins", "pin": "Pins/Right", "burst": "Pin/Pin"}]},
    {"name": "Flap", "active": false, "transform": {"position": [0, -2], "rotation": [0, 180, 0], "scale": 2},
     "body": {},
     "colliders": [{"type": "Polygon", "points": [[0, 0], [2, 0], [2, 0.5], [0.5, 0.5], [0.5, 2], [0, 2]]}],
     "joints": [{"type": "Hinge", "connectedBody": "Candy", "anchor": [0, 0], "useMotor": true, "motorSpeed": 45,
                 "useLimits": true, "lowerAngle": -10, "upperAngle": 20}]}
  ]
})";

TEST_F(TemplateLoaderTest, ALevelBuildsWithItsNestedTemplatesFieldsAndReferences) {
  Write("Pin/Pin", kPin);
  Write("Pin/Level/Level 1", kLevel);
  const Template* tmpl = Resources::Load("Pin/Level/Level 1");
  ASSERT_NE(tmpl, nullptr);
  SceneObject* level = Instantiate(tmpl);
  ASSERT_NE(level, nullptr);
  // An empty result here gives the error tests their meaning: a correct file with nested
  // templates, overrides and references yields no message at all.
  EXPECT_EQ(Joined(TemplateLoader::Check("Pin/Level/Level 1")), "");
  EXPECT_FALSE(Log::Contains("Level 1.json"));
  // kLevel has no "name", so the object takes the last part of the template's path:
  // "Pin/Level/Level 1" becomes "Level 1".
  EXPECT_EQ(level->name(), "Level 1");

  // The nested template, with the instance's changes on top.
  SceneObject& left = level->transform().Find("Pins/Left")->object();
  // The instance gives no tag, so this one must come from kPin.
  EXPECT_EQ(left.tag(), "Stick_Barrie");
  EXPECT_FLOAT_EQ(left.transform().localPosition().x, -1.f);
  EXPECT_FLOAT_EQ(left.transform().localRotation(), 30.f);
  ASSERT_EQ(left.GetComponents<Pin>().size(), 1u);  // changed, not added
  Pin* leftPin = left.GetComponent<Pin>();
  // Three values compete for this field: 1 from the class, 2 from the template and 5 from the
  // instance. The instance is applied last and wins.
  EXPECT_FLOAT_EQ(leftPin->speed, 5.f);
  EXPECT_TRUE(leftPin->mustPinHere);
  EXPECT_TRUE(leftPin->awoke);  // the lifecycle ran when it entered the scene
  EXPECT_EQ(left.GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
  SceneObject& head = left.transform().Find("Head")->object();
  EXPECT_EQ(head.tag(), "Changed");
  // The colliders in an override replace those of the template. If they were added instead, Head
  // would have two circles, of radius 0.4 and 0.6.
  ASSERT_EQ(head.GetComponents<CircleCollider2D>().size(), 1u);
  EXPECT_FLOAT_EQ(head.GetComponent<CircleCollider2D>()->radius(), 0.6f);
  Pin* rightPin = level->transform().Find("Pins/Right")->object().GetComponent<Pin>();
  // Written as the number 1 in the instance, which the registered enum turns into FREE. The
  // component's speed was not mentioned there and keeps the template's 2.
  EXPECT_EQ(rightPin->direction, Direction::FREE);
  EXPECT_FLOAT_EQ(rightPin->speed, 2.f);  // the template's value
  EXPECT_FLOAT_EQ(level->transform().Find("Pins/Right")->localScale().x, -1.f);

  // Every field kind.
  SceneObject& candyObj = level->transform().Find("Candy")->object();
  EXPECT_EQ(candyObj.tag(), "Candy");
  // The file names the layer, and the object stores its number, so the expected value goes through
  // the same lookup.
  EXPECT_EQ(candyObj.layer(), Physics2D::NameToLayer("Water"));
  EXPECT_FLOAT_EQ(candyObj.transform().localPosition().z, -1.f);
  Candy* candy = candyObj.GetComponent<Candy>();
  ASSERT_NE(candy, nullptr);
  EXPECT_EQ(candy->numberSpawn, 3);
  EXPECT_FALSE(candy->isGood);
  EXPECT_EQ(candy->label, "big");
  EXPECT_EQ(candy->anchor, Vec2(0, 0.3f));
  EXPECT_EQ(candy->offset, Vec3(1, 2, 3));
  // The colour "#ff000080" is read as red, green, blue and alpha in pairs of hex digits: ff is 255
  // and the final 80 is 128.
  EXPECT_EQ(candy->tint.R8(), 255);
  EXPECT_EQ(candy->tint.A8(), 128);
  EXPECT_EQ(candy->weights, (std::vector<float>{0.5f, 1, 2}));
  EXPECT_EQ(candy->parent.get(), &level->transform().Find("Pins")->object());
  // The path leads to an object, but the field wants a Pin, so the loader takes that component
  // from the object found. The same kind of path in parent gives the object itself.
  EXPECT_EQ(candy->pin.get(), rightPin);
  EXPECT_EQ(candy->burst, Templates::Find("Pin/Pin"));
  auto* body = candyObj.GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(body->mass(), 2.f);
  EXPECT_FLOAT_EQ(body->gravityScale(), 0.5f);
  EXPECT_EQ(body->velocity(), Vec2(1, 0));
  auto circles = candyObj.GetComponents<CircleCollider2D>();
  ASSERT_EQ(circles.size(), 2u);
  // The colliders keep the order of the file: the bouncy one comes first and the trigger second.
  EXPECT_FLOAT_EQ(circles[0]->bounciness(), 0.5f);
  EXPECT_TRUE(circles[1]->isTrigger());

  // The root's own component, with references forward into the tree.
  Candy* rootCandy = level->GetComponent<Candy>();
  EXPECT_EQ(rootCandy->pin.get(), leftPin);
  EXPECT_EQ(rootCandy->parent.get(), level);
  ASSERT_EQ(rootCandy->friends.size(), 2u);
  EXPECT_EQ(rootCandy->friends[0].get(), &head);

  // The inactive flap: mirrored polygon, hinge to the candy's body.
  SceneObject& flap = level->transform().Find("Flap")->object();
  EXPECT_FALSE(flap.activeSelf());
  // The outline is an L, which is concave, and points() still returns the six corners as written,
  // although the object is turned 180 degrees about y and scaled by 2.
  EXPECT_EQ(flap.GetComponent<PolygonCollider2D>()->points().size(), 6u);
  auto* hinge = flap.GetComponent<HingeJoint2D>();
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->connectedBody(), body);
  EXPECT_TRUE(hinge->useMotor());
  EXPECT_FLOAT_EQ(hinge->motor().motorSpeed, 45.f);
  EXPECT_FLOAT_EQ(hinge->limits().min, -10.f);
  EXPECT_FLOAT_EQ(hinge->limits().max, 20.f);
  // The flap was built inactive, so it is switched on and the physics stepped once before the
  // hinge is expected in the physics world.
  flap.SetActive(true);
  Physics2D::Simulate(0.02f);
  EXPECT_TRUE(hinge->inWorld());
}

// A message is made of the file, the path of the object from the template's root, the place within
// that object and the reason. The file holds several mistakes of different kinds, so the test also
// shows that the check goes on after the first one.
TEST_F(TemplateLoaderTest, ErrorsNameTheFileTheObjectAndTheField) {
  Write("Pin/Pin", kPin);
  Write("Broken", R"({
    "children": [
      {"name": "Pins", "children": [
        {"template": "Pin/Pin", "name": "P3", "components": [{"type": "PB_StickBarrier", "speed": "fast"}]}]},
      {"name": "Odd", "layer": "NoSuchLayer", "colour": 1,
       "components": [{"type": "Spinner"}, {"type": "PB_Candy", "pin": "Nowhere", "numberSpawn": 2.5, "tint": "red"}]},
      {"template": "Missing/Thing"},
      {"name": "Fine", "tag": "Kept"}
    ]})");
  const std::vector<std::string> errors = TemplateLoader::Check("Broken");
  const std::string all = Joined(errors);
  // The wrong speed is reported against Broken.json, where the value stands, although the
  // component itself comes from Pin/Pin. The index in components[1] counts places in the file, so
  // the unknown Spinner before it still takes up number 0.
  const char* expected[] = {
      "Broken.json: Broken/Pins/P3: components[0] PB_StickBarrier.speed: expected a number, got a string",
      "Broken.json: Broken/Odd: layer: expected a layer number 0 to 31 or a layer name, got \"NoSuchLayer\"",
      "Broken.json: Broken/Odd: colour: unknown key",
      "Broken.json: Broken/Odd: components[0] Spinner: unknown component type 'Spinner'",
      "Broken.json: Broken/Odd: components[1] PB_Candy.numberSpawn: expected a whole number, got 2.5",
      "Broken.json: Broken/Odd: components[1] PB_Candy.tint: expected a colour",
      "Broken.json: Broken/Odd: components[1] PB_Candy.pin: no object at 'Nowhere'",
      "Broken.json: Broken: children[2].template: no template 'Missing/Thing'",
  };
  // Messages are searched for in the joined text, so their order does not matter and an entry may
  // leave out the end of a message. The count below catches any extra ones.
  for (const char* e : expected) EXPECT_NE(all.find(e), std::string::npos) << "missing: " << e << "\nin:\n" << all;
  EXPECT_EQ(errors.size(), std::size(expected)) << all;

  // Building it anyway logs the same problems and skips only what is broken.
  SceneObject* built = Instantiate(Resources::Load("Broken"));
  ASSERT_NE(built, nullptr);
  EXPECT_TRUE(Log::Contains("Broken/Pins/P3: components[0] PB_StickBarrier.speed"));
  EXPECT_EQ(built->transform().Find("Fine")->object().tag(), "Kept");
  // The refused "fast" leaves what was there before, which is kPin's 2 and not the class default
  // of 1.
  EXPECT_FLOAT_EQ(built->transform().Find("Pins/P3")->object().GetComponent<Pin>()->speed, 2.f);
  EXPECT_EQ(built->transform().Find("Odd")->object().GetComponent<Candy>()->numberSpawn, 10);
  // Four children are listed, and one of them names a template that does not exist, so Pins, Odd
  // and Fine remain.
  EXPECT_EQ(built->transform().childCount(), 3);  // the missing template made no child
}

// The mistake is in the nested file, so that file is named and the object path starts at the
// nested root, "P1", without "Level/" in front. P1 is the name the instance gave it.
TEST_F(TemplateLoaderTest, ErrorsInsideANestedTemplateNameThatFile) {
  Write("Pin/Pin", R"({"components": [{"type": "PB_StickBarrier", "speed": true}]})");
  Write("Level", R"({"children": [{"template": "Pin/Pin", "name": "P1"}]})");
  auto errors = TemplateLoader::Check("Level");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Pin/Pin.json: P1: components[0] PB_StickBarrier.speed: expected a number, got a boolean");
}

// The first text is cut off in the middle, and the second is valid JSON with an array at the top.
// Neither gives an object to build from, so unlike a wrong field they yield no template at all.
TEST_F(TemplateLoaderTest, UnreadableFilesCreateNothing) {
  struct Case {
    const char* text;
    const char* why;
  };
  for (Case c : {Case{"{\"children\": [", "not valid JSON"}, Case{"[1, 2]", "the root must be an object"}}) {
    // Both rounds write to "Bad", so the result of the first must be forgotten before the second
    // file is read.
    TemplateLoader::ClearCache();
    Write("Bad", c.text);
    EXPECT_EQ(Templates::Find("Bad"), nullptr) << c.text;
    EXPECT_EQ(Instantiate(Resources::Load("Bad")), nullptr);
    // Messages from the first round do not satisfy the second, because the two cases look for
    // different reasons.
    EXPECT_TRUE(Log::Contains(c.why)) << c.text;
    auto errors = TemplateLoader::Check("Bad");
    ASSERT_EQ(errors.size(), 1u);
    // A result of 0 from rfind with position 0 means the message starts with this text. Details
    // may follow it.
    EXPECT_EQ(errors[0].rfind("Bad.json: " + std::string(c.why), 0), 0u) << errors[0];
    EXPECT_TRUE(SceneManager::Active().roots().empty());
  }
  auto missing = TemplateLoader::Check("Nope/None");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("no template 'Nope/None'"), std::string::npos);
}

// A includes B and B includes A, so following the nesting blindly would never end. The check stops
// when it meets a template it is already inside and reports it once.
TEST_F(TemplateLoaderTest, ATemplateThatIncludesItselfIsRefused) {
  Write("Loop/A", R"({"children": [{"template": "Loop/B"}]})");
  Write("Loop/B", R"({"children": [{"template": "Loop/A"}]})");
  auto errors = TemplateLoader::Check("Loop/A");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Loop/A' includes itself"), std::string::npos) << errors[0];
}

// The "sprite" key is a short form: it adds the engine's renderer without an entry in
// "components". Its values are still checked like fields, so a sortingOrder given as text is an
// error that names the field.
TEST_F(TemplateLoaderTest, SpriteMapsToTheRendererRegisteredByTheEngine) {
  engine::RegisterRenderComponentTypes();
  Write("Ball", R"({"sprite": {"path": "ShardSkin/0", "sortingOrder": 3, "flipX": true}})");
  EXPECT_TRUE(TemplateLoader::Check("Ball").empty());
  SceneObject* ball = Instantiate(Resources::Load("Ball"));
  ASSERT_NE(ball, nullptr);
  auto* r = ball->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(r->sprite);
  EXPECT_EQ(r->sprite->path, "ShardSkin/0");
  EXPECT_EQ(r->sortingOrder, 3);
  EXPECT_TRUE(r->flipX);
  Write("Bad", R"({"sprite": {"sortingOrder": "top"}})");
  auto errors = TemplateLoader::Check("Bad");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("sortingOrder"), std::string::npos) << errors[0];
}

// Kept outside the test because the registered callback lives on after the test and counts again
// on later resets. A local variable would be gone by then.
int defaultRuns = 0;

TEST_F(TemplateLoaderTest, DefaultRegistrationsSurviveAReset) {
  // Defaults stay for the rest of the process, as the engine's own do: this one registers under a
  // name no other test uses.
  ComponentRegistry::AddDefaults([] {
    // Runs once when it is added and again on each reset, which is why the count goes from 1 to 2
    // below.
    ++defaultRuns;
    ComponentRegistry::Register<SpriteRenderer>("TestDefaultRenderer").Field("sprite", &SpriteRenderer::sprite);
  });
  EXPECT_EQ(defaultRuns, 1);
  ComponentRegistry::Reset();
  EXPECT_EQ(defaultRuns, 2);
  EXPECT_NE(ComponentRegistry::Find("TestDefaultRenderer"), nullptr);
  EXPECT_NE(ComponentRegistry::Find("Rigidbody2D"), nullptr);
  EXPECT_EQ(ComponentRegistry::Find("PB_Candy"), nullptr);  // a game's: gone until registered again
}

// Here "template" stands at the root of the file instead of in a child, so the file extends the
// base rather than containing it. The name and colliders are replaced, while the tag and the Head
// child come through from kPin.
TEST_F(TemplateLoaderTest, AVariantStartsFromItsBaseTemplate) {
  Write("Pin/Pin", kPin);
  Write("Pin/LongPin", R"({"template": "Pin/Pin", "name": "LongPin",
                          "colliders": [{"type": "Box", "size": [6, 0.3]}]})");
  SceneObject* pin = Instantiate(Resources::Load("Pin/LongPin"));
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(pin->name(), "LongPin");
  EXPECT_EQ(pin->tag(), "Stick_Barrie");
  // One box of width 6, not the base's box of width 3 beside it.
  ASSERT_EQ(pin->GetComponents<BoxCollider2D>().size(), 1u);
  EXPECT_EQ(pin->GetComponent<BoxCollider2D>()->size(), Vec2(6, 0.3f));
  EXPECT_NE(pin->transform().Find("Head"), nullptr);
}

}  // namespace templatetest

namespace templatetest {

// Strict building gives nothing if the template or one nested in it has an error, where
// Instantiate() builds what it can. The same files go through both ways, so the difference is
// plain.
TEST_F(TemplateLoaderTest, StrictBuildsRefuseATemplateWithAnyErrorAndLenientOnesStillBuild) {
  Write("Pin/Pin", kPin);
  Write("Pin/Bad", R"({"components": [{"type": "PB_StickBarrier", "speed": true}]})");
  struct Case {
    const char* path;
    const char* text;    // nullptr: no file
    const char* error;   // in one of the errors
    bool lenientBuilds;  // what Instantiate does with it
  };
  // The cases run from a wrong field to a missing file. The last two cannot be built leniently
  // either, as there is no root object to start from.
  const Case cases[] = {
      {"Strict/FieldType", R"({"components": [{"type": "PB_StickBarrier", "speed": "fast"}]})",
       "Strict/FieldType.json: FieldType: components[0] PB_StickBarrier.speed: expected a number", true},
      {"Strict/UnknownComponent", R"({"children": [{"name": "A", "components": [{"type": "Spinner"}]}]})",
       "Strict/UnknownComponent.json: UnknownComponent/A: components[0] Spinner: unknown component type", true},
      {"Strict/ChildNotAnObject", R"({"children": [{"name": "Fine"}, 5]})",
       "Strict/ChildNotAnObject.json: ChildNotAnObject: children[1]: expected an object", true},
      {"Strict/ChildTemplateMissing", R"({"children": [{"template": "Missing/Thing"}]})",
       "children[0].template: no template 'Missing/Thing'", true},
      {"Strict/NestedBroken", R"({"children": [{"template": "Pin/Bad", "name": "P"}]})",
       "Pin/Bad.json: P: components[0] PB_StickBarrier.speed: expected a number, got a boolean", true},
      {"Strict/Reference", R"({"components": [{"type": "PB_Candy", "pin": "Nowhere"}]})",
       "PB_Candy.pin: no object at 'Nowhere'", true},
      {"Strict/Layer", R"({"layer": "NoSuchLayer"})", "layer: expected a layer number 0 to 31 or a layer name", true},
      {"Strict/NotJson", R"({"children": [)", "Strict/NotJson.json: not valid JSON", false},
      {"Strict/None", nullptr, "no template 'Strict/None' (no file resources/Strict/None.json)", false},
  };
  for (const Case& c : cases) {
    if (c.text) Write(c.path, c.text);
    // Restarting the capture keeps the log checks below about the current case.
    Log::StopCapture();
    Log::StartCapture();
    std::vector<std::string> errors{"kept"};  // errors are appended
    EXPECT_EQ(TemplateLoader::BuildStrict(c.path, &errors), nullptr) << c.path;
    // The entry put in beforehand plus at least one new error.
    ASSERT_GE(errors.size(), 2u) << c.path;
    EXPECT_EQ(errors[0], "kept");
    const std::string all = Joined(errors);
    EXPECT_NE(all.find(c.error), std::string::npos) << c.path << "\n" << all;
    EXPECT_TRUE(Log::Contains(c.error)) << c.path;
    EXPECT_TRUE(Log::Contains(std::string(c.path) + ".json: not built: ")) << c.path;

    // The variant that puts the object into the scene must refuse too, and the next line checks
    // that no half-built object stayed behind.
    EXPECT_EQ(TemplateLoader::InstantiateStrict(c.path), nullptr) << c.path;
    EXPECT_TRUE(SceneManager::Active().roots().empty()) << c.path;
    SceneObject* lenient = Instantiate(Resources::Load(c.path));
    EXPECT_EQ(lenient != nullptr, c.lenientBuilds) << c.path;
    // Removed at once, because the next case expects a scene without roots.
    if (lenient) DestroyImmediate(*lenient);
  }
}

// Strictness must change nothing for a template without errors: the nesting, the references and
// the lifecycle work as in the lenient test above.
TEST_F(TemplateLoaderTest, ASoundTemplateBuiltStrictIsTheSameAsBuiltLenient) {
  Write("Pin/Pin", kPin);
  Write("Pin/Level/Level 1", kLevel);
  SceneObject& parent = SceneObject::Create("Parent");
  std::vector<std::string> errors;
  SceneObject* level = TemplateLoader::InstantiateStrict("Pin/Level/Level 1", &parent.transform(), &errors);
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  EXPECT_FALSE(Log::Contains("not built"));
  EXPECT_EQ(level->transform().parent(), &parent.transform());
  EXPECT_EQ(level->name(), "Level 1");
  Pin* left = level->transform().Find("Pins/Left")->object().GetComponent<Pin>();
  EXPECT_TRUE(left->awoke);
  EXPECT_FLOAT_EQ(left->speed, 5.f);
  EXPECT_EQ(level->GetComponent<Candy>()->pin.get(), left);

  // A template registered in code has nothing to refuse it for.
  Templates::Register("Code/Thing", [](SceneObject& root) { root.AddComponent<Pin>().speed = 9; });
  // BuildStrict() hands over a detached object that the caller owns, unlike InstantiateStrict(),
  // which places it in the scene. The name again comes from the end of the path, "Thing".
  std::unique_ptr<SceneObject> code = TemplateLoader::BuildStrict("Code/Thing", &errors);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->name(), "Thing");
  EXPECT_FLOAT_EQ(code->GetComponent<Pin>()->speed, 9.f);
  EXPECT_FALSE(code->GetComponent<Pin>()->awoke);  // detached: no lifecycle yet
  EXPECT_TRUE(errors.empty());
}

}  // namespace templatetest
