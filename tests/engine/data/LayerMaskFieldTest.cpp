// A LayerMask field in a component's template entry: numbers, names and lists of names, read through
// the program's layer table.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/data/ComponentRegistry.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/LayerNames.hpp"
#include "engine/physics/Physics2D.hpp"

namespace templatetest {
namespace {

using namespace engine;

class Sensor : public Behaviour {
 public:
  LayerMask targets{7};  // kept when the entry fails
};

class LayerMaskFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::UnloadAll();
    LayerNames::Reset();
    Physics2D::Reset();
    ComponentRegistry::Reset();
    LayerNames::Register("shooter", {{9, "Enemy"}});
    // Both sets name layer 9 "Enemy"; agreeing entries can stand side by side.
    LayerNames::Register("monkey", {{9, "Enemy"}, {14, "Obstacle"}});
    ComponentRegistry::Register<Sensor>("Sensor").Field("targets", &Sensor::targets);
    Log::StartCapture();
  }
  void TearDown() override {
    Log::StopCapture();
    ComponentRegistry::Reset();
    LayerNames::Reset();
    Physics2D::Reset();
  }
  // The mask a "targets" value gives, and the build's errors.
  static int Read(const std::string& value, std::vector<std::string>& errors) {
    // Its name opens the path in the error texts checked below: "mask.json: Root: components[0]".
    SceneObject root("Root");
    // value is pasted in as raw JSON, so a name has to bring its own quotes.
    TemplateLoader::BuildFromText(R"({"components": [{"type": "Sensor", "targets": )" + value + "}]}", root,
                                  "mask.json", &errors);
    return root.GetComponent<Sensor>()->targets;
  }
};

TEST_F(LayerMaskFieldTest, NamesAndNumbersParse) {
  struct Case {
    const char* json;
    int mask;
  };
  // A bare number is the mask itself, not a layer index: 5 means layers 0 and 2. 4294967295 has
  // all 32 bits set, which reads as -1 in an int. Names are joined with OR, so "UI" twice is still
  // 1 << 5.
  for (Case c : {Case{"0", 0}, Case{"5", 5}, Case{"-1", -1}, Case{"4294967295", -1}, Case{"\"Enemy\"", 1 << 9},
                 Case{"[\"Default\", \"Enemy\", \"Obstacle\"]", 1 | (1 << 9) | (1 << 14)}, Case{"[]", 0},
                 Case{"[\"UI\", \"UI\"]", 1 << 5}}) {
    std::vector<std::string> errors;
    EXPECT_EQ(Read(c.json, errors), c.mask) << c.json;
    // errors.front() is evaluated only when the check fails, that is, when there is an entry.
    EXPECT_TRUE(errors.empty()) << c.json << ": " << errors.front();
  }
  LayerMask m{(1 << 9) | 1};
  EXPECT_TRUE(m.Contains(9));
  EXPECT_TRUE(m.Contains(0));
  EXPECT_FALSE(m.Contains(14));
  EXPECT_FALSE(m.Contains(32));
}

TEST_F(LayerMaskFieldTest, AnUnknownNameOrAWrongValueIsAnErrorThatNamesIt) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Inside a list only names count, so [9] fails although a bare number is a mask; 8589934592 is 2
  // to the power 33. One bad name rejects the whole list: "Enemy" is not kept on its own.
  for (Case c :
       {Case{"[\"Enemy\", \"Rescue2\"]", "unknown layer \"Rescue2\""}, Case{"\"Nope\"", "unknown layer \"Nope\""},
        Case{"[9]", "expected a layer name, got a number"}, Case{"8589934592", "fits 32 bits"},
        Case{"1.5", "expected a whole number"}, Case{"true", "expected a mask number, a layer name or a list"}}) {
    std::vector<std::string> errors;
    EXPECT_EQ(Read(c.json, errors), 7) << c.json;  // the field keeps its value
    // Fatal, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << c.json;
    EXPECT_EQ(errors[0].rfind("mask.json: Root: components[0] Sensor.targets: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace templatetest
