// Behaviours start and update by their type's execution order, lower first, and in tree order
// among equals, in the real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/ExecutionOrder.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> c;
  return c;
}

class Note : public engine::Behaviour {
 public:
  std::string tag;
  void Start() override { Calls().push_back(tag + ".Start"); }
  void FixedUpdate() override { Calls().push_back(tag + ".Fixed"); }
  void Update() override { Calls().push_back(tag + ".Update"); }
  void LateUpdate() override { Calls().push_back(tag + ".Late"); }
};
class Manager : public Note {};
class Element : public Note {};
// Reads what the manager set up at its start, as a level's parts read their manager.
class Reader : public engine::Behaviour {
 public:
  static inline bool managerReady = false;
  bool sawReady = false;
  void Start() override { sawReady = managerReady; }
};
class ReadyManager : public engine::Behaviour {
 public:
  void Start() override { Reader::managerReady = true; }
};

class ExecutionOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineState();
    engine::ExecutionOrder::Clear();
    Calls().clear();
  }
  void TearDown() override {
    engine::ExecutionOrder::Clear();
    engine::ResetEngineState();
  }
  template <class T>
  T& Make(const char* name, const char* tag, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = parent ? engine::SceneObject::Create(name, *parent) : engine::SceneObject::Create(name);
    T& b = o.AddComponent<T>();
    b.tag = tag;
    return b;
  }
  // One frame of 0.02 s: one fixed step, then the updates.
  static void Frame() { engine::FrameLoop::Frame(0.02f, false); }
};

TEST_F(ExecutionOrderTest, LowerNumbersFirstTreeOrderAmongEqualsForStartAndEveryUpdate) {
  engine::SceneObject& level = engine::SceneObject::Create("Level");
  Make<Element>("PartA", "a", &level);
  Make<Note>("Plain", "p", &level);
  engine::SceneObject& deep = engine::SceneObject::Create("Deep", level);
  Make<Manager>("Game", "m", &deep);  // last in the tree
  Make<Element>("PartB", "b", &level);

  using Lines = std::vector<std::string>;
  Frame();
  EXPECT_EQ(Calls(), (Lines{"a.Start", "p.Start", "m.Start", "b.Start", "a.Fixed", "p.Fixed", "m.Fixed", "b.Fixed",
                            "a.Update", "p.Update", "m.Update", "b.Update", "a.Late", "p.Late", "m.Late", "b.Late"}))
      << "without numbers the tree decides";

  engine::ExecutionOrder::Set<Manager>(-100);
  engine::ExecutionOrder::Set<Element>(50);
  Calls().clear();
  Make<Element>("PartC", "c", &level);
  Make<Manager>("Game2", "n", &level);
  Frame();
  EXPECT_EQ(Calls(), (Lines{"n.Start", "c.Start",  "m.Fixed",  "n.Fixed",  "p.Fixed",  "a.Fixed",  "b.Fixed",
                            "c.Fixed", "m.Update", "n.Update", "p.Update", "a.Update", "b.Update", "c.Update",
                            "m.Late",  "n.Late",   "p.Late",   "a.Late",   "b.Late",   "c.Late"}));
  EXPECT_EQ(engine::ExecutionOrder::Of(*engine::SceneManager::FindObjectOfType<Manager>()), -100);

  engine::ExecutionOrder::Set<Manager>(0);
  engine::ExecutionOrder::Set<Element>(0);
  EXPECT_FALSE(engine::ExecutionOrder::Any()) << "numbers set back to 0 leave the tree order alone";
}

TEST_F(ExecutionOrderTest, AManagerBelowItsPartsIsReadyWhenTheyStart) {
  for (bool ordered : {false, true}) {
    SCOPED_TRACE(ordered);
    engine::ResetEngineState();
    Reader::managerReady = false;
    engine::ExecutionOrder::Set<ReadyManager>(ordered ? -1 : 0);
    engine::SceneObject& level = engine::SceneObject::Create("Level");
    auto& part = engine::SceneObject::Create("Part", level).AddComponent<Reader>();
    engine::SceneObject::Create("Game", level).AddComponent<ReadyManager>();
    Frame();
    EXPECT_EQ(part.sawReady, ordered);
  }
}

}  // namespace
