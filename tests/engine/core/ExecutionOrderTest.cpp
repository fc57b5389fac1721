// Behaviours start and update by their type's execution order, lower first, and in tree order
// among equals, in the real frame loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/ExecutionOrder.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace {

// Runs real frames through FrameLoop and checks the order in which behaviours are called. Note
// components append their tag and the callback's name to the shared Calls() list, and the tests
// compare that list whole or filtered down to the updates. Numbers are registered per type with
// ExecutionOrder::Set, and a type without one counts as 0. Engine state, numbers and the list all
// outlive a test, so the fixture resets them, and a test that judges a later frame clears the list
// just before it.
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
// Empty on purpose: these types record exactly as Note does and differ only in type, which is what
// a number is attached to. A number set for Note does not carry over to them, as the step with -3
// for the plain type shows.
class Manager : public Note {};
class Element : public Note {};
template <int N>
class Numbered : public Note {};
// Reads what the manager set up at its start, as a level's parts read their manager.
class Reader : public engine::Behaviour {
 public:
  // Static, so it keeps its value from one scene to the next, and a test has to set it back to
  // false before each round.
  static inline bool managerReady = false;
  bool sawReady = false;
  // Copies the flag at this moment, so a manager that starts later in the same frame leaves
  // sawReady false.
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
  // Works for any T with a tag member. The tag is assigned only after AddComponent returns, so it
  // is still empty during Awake and OnEnable but is set by the time a frame calls Start. Without a
  // parent the object is created on its own rather than under the level.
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

  // Plain has no number and stays at 0, between the two. The expected groups are therefore m and n
  // at -100, p at 0, then a, b and c at 50, with tree order inside each group.
  engine::ExecutionOrder::Set<Manager>(-100);
  engine::ExecutionOrder::Set<Element>(50);
  Calls().clear();
  // Only these two are new, so only they get a Start in the next frame. n starts before c although
  // it was added after it, because -100 comes before 50.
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
  // Part stands before Game in the tree, so with equal numbers it starts first and sees the flag
  // still false. With -1 the manager starts first and the flag is already true.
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

// The update order of one frame, by tag.
std::string UpdateOrder() {
  std::string order;
  // ".Update" has 7 characters, so "m.Update" yields "m". Asking for more than 7 keeps the
  // subtraction from wrapping below zero and skips entries with an empty tag; the Start, Fixed and
  // Late lines fail the comparison.
  for (const std::string& c : Calls())
    if (c.size() > 7 && c.compare(c.size() - 7, 7, ".Update") == 0) order += c.substr(0, c.size() - 7);
  return order;
}

// The tree order is e, p, m, f throughout, and only the numbers change between frames. With the
// manager at 5, the parts at 10 and the plain type at 0, for example, the frame must update p, m,
// e, f.
TEST_F(ExecutionOrderTest, ANumberSetBetweenFramesDecidesTheNextFrameAndWhatOfAnswers) {
  engine::SceneObject& level = engine::SceneObject::Create("Level");
  Make<Element>("Part", "e", &level);
  Make<Note>("Plain", "p", &level);
  Make<Manager>("Game", "m", &level);
  Make<Element>("Part2", "f", &level);
  struct Step {
    const char* what;
    bool clearFirst;
    int manager, element, note;  // numbers set (after clearing, when asked)
    const char* updates;
  };
  const Step steps[] = {
      {"the manager first", false, -1, 0, 0, "mepf"},
      {"the manager moved last", false, 5, 0, 0, "epfm"},
      {"the parts after it", false, 5, 10, 0, "pmef"},
      {"the parts before it again", false, 5, -10, 0, "efpm"},
      {"cleared, the plain type first", true, 0, 0, -3, "pemf"},
      {"cleared, nothing numbered", true, 0, 0, 0, "epmf"},
  };
  // One frame runs before any number is set, so even the first step is a change made between
  // frames and not part of the initial set-up.
  Frame();
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    if (st.clearFirst) engine::ExecutionOrder::Clear();
    engine::ExecutionOrder::Set<Manager>(st.manager);
    engine::ExecutionOrder::Set<Element>(st.element);
    engine::ExecutionOrder::Set<Note>(st.note);
    Calls().clear();
    Frame();
    EXPECT_EQ(UpdateOrder(), st.updates);
    // Of takes an object and must answer with the number of its actual type, including 0 after a
    // step that cleared everything.
    EXPECT_EQ(engine::ExecutionOrder::Of(*engine::SceneManager::FindObjectOfType<Manager>()), st.manager);
    EXPECT_EQ(engine::ExecutionOrder::Of(*engine::SceneManager::FindObjectOfType<Element>()), st.element);
  }
}

TEST_F(ExecutionOrderTest, ManyDistinctNumbersOrderAsFewDo) {
  engine::SceneObject& level = engine::SceneObject::Create("Level");
  // Ten types numbered against the tree order, one of them twice: the frame runs them backwards, the
  // two of one type in tree order.
  Make<Numbered<0>>("N0", "0", &level);
  Make<Numbered<1>>("N1", "1", &level);
  Make<Numbered<2>>("N2", "2", &level);
  Make<Numbered<3>>("N3", "3", &level);
  Make<Numbered<4>>("N4", "4", &level);
  Make<Numbered<5>>("N5", "5", &level);
  Make<Numbered<6>>("N6", "6", &level);
  Make<Numbered<7>>("N7", "7", &level);
  Make<Numbered<8>>("N8", "8", &level);
  Make<Numbered<9>>("N9", "9", &level);
  Make<Numbered<4>>("N4b", "b", &level);
  engine::ExecutionOrder::Set<Numbered<0>>(90);
  engine::ExecutionOrder::Set<Numbered<1>>(80);
  engine::ExecutionOrder::Set<Numbered<2>>(70);
  engine::ExecutionOrder::Set<Numbered<3>>(60);
  engine::ExecutionOrder::Set<Numbered<4>>(50);
  engine::ExecutionOrder::Set<Numbered<5>>(40);
  engine::ExecutionOrder::Set<Numbered<6>>(30);
  engine::ExecutionOrder::Set<Numbered<7>>(20);
  engine::ExecutionOrder::Set<Numbered<8>>(10);
  Frame();
  EXPECT_EQ(UpdateOrder(), "987654b3210") << "9 is unnumbered (0): first";
  // Two numbers alone: the rest keep their tree order among them.
  engine::ExecutionOrder::Clear();
  // Clear has dropped the numbers from 90 down to 10, so the types not named here are back at 0.
  // That puts 7 first, 2 last, and the others between them in tree order, with b after 9 because
  // it was added last.
  engine::ExecutionOrder::Set<Numbered<7>>(-1);
  engine::ExecutionOrder::Set<Numbered<2>>(1);
  Calls().clear();
  Frame();
  EXPECT_EQ(UpdateOrder(), "701345689b2");
}

// Makes a behaviour of its own the first time it steps: what it makes takes part in the same frame.
class Spawner : public engine::Behaviour {
 public:
  // Keeps the spawner to a single object, however many fixed steps follow.
  bool made = false;
  void FixedUpdate() override {
    if (made) return;
    made = true;
    // The new object becomes a sibling of the spawner, added after the existing ones, so its
    // update is expected last.
    engine::SceneObject::Create("Spawned", *object().parentObject()).AddComponent<Note>().tag = "n";
  }
};

TEST_F(ExecutionOrderTest, EveryChangeToTheTreeIsSeenByTheNextUpdates) {
  // Each row changes the scene after a frame has run, then runs one more: its updates must go to the
  // behaviours the tree holds now, in its order, whatever the frame before went over.
  struct World {
    engine::SceneObject *level, *a, *b, *c, *hidden;
    Note *na, *nb, *off;
  };
  // The change is applied between two frames, and updates lists the tags expected from the
  // following frame alone.
  struct Case {
    const char* what;
    std::function<void(World&)> change;
    std::vector<std::string> updates;
  };
  // Before a change the tree holds a, b, c, the hidden h and the disabled o, in that order, so a
  // plain frame updates a, b, c. C is the only Element, which is why -1 for that type moves c to
  // the front. A moved under C is visited after its new parent, giving b, c, a.
  const Case cases[] = {
      {"nothing", [](World&) {}, {"a", "b", "c"}},
      {"an object made",
       [](World& w) { engine::SceneObject::Create("N", *w.level).AddComponent<Note>().tag = "n"; },
       {"a", "b", "c", "n"}},
      {"a behaviour added", [](World& w) { w.b->AddComponent<Note>().tag = "n"; }, {"a", "b", "n", "c"}},
      {"an object shown", [](World& w) { w.hidden->SetActive(true); }, {"a", "b", "c", "h"}},
      {"an object hidden", [](World& w) { w.b->SetActive(false); }, {"a", "c"}},
      {"a behaviour enabled", [](World& w) { w.off->SetEnabled(true); }, {"a", "b", "c", "o"}},
      {"a behaviour disabled", [](World& w) { w.na->SetEnabled(false); }, {"b", "c"}},
      {"an object destroyed", [](World& w) { engine::Destroy(*w.b); }, {"a", "c"}},
      {"an object destroyed at once", [](World& w) { engine::DestroyImmediate(*w.b); }, {"a", "c"}},
      {"a behaviour destroyed", [](World& w) { engine::Destroy(*w.nb); }, {"a", "c"}},
      {"an object moved under another",
       [](World& w) { w.a->transform().SetParent(&w.c->transform()); },
       {"b", "c", "a"}},
      {"an object moved under a hidden one",
       [](World& w) { w.a->transform().SetParent(&w.hidden->transform()); },
       {"b", "c"}},
      {"an object put first", [](World& w) { w.c->transform().SetAsFirstSibling(); }, {"c", "a", "b"}},
      {"an execution order set", [](World&) { engine::ExecutionOrder::Set<Element>(-1); }, {"c", "a", "b"}},
      {"an object made in the fixed step",
       [](World& w) { engine::SceneObject::Create("S", *w.level).AddComponent<Spawner>(); },
       {"a", "b", "c", "n"}},
  };
  for (const Case& row : cases) {
    // Each row gets a fresh level and no numbers, otherwise the -1 set by one row would reorder
    // the row after it.
    engine::ResetEngineState();
    engine::ExecutionOrder::Clear();
    World w{};
    w.level = &engine::SceneObject::Create("Level");
    w.na = &Make<Note>("A", "a", w.level);
    w.nb = &Make<Note>("B", "b", w.level);
    Make<Element>("C", "c", w.level);
    Make<Note>("Hidden", "h", w.level).object().SetActive(false);
    w.off = &Make<Note>("Off", "o", w.level);
    w.off->SetEnabled(false);
    w.a = &w.na->object();
    w.b = &w.nb->object();
    w.c = w.level->transform().Find("C") ? &w.level->transform().Find("C")->object() : nullptr;
    w.hidden = &w.level->transform().Find("Hidden")->object();
    ASSERT_TRUE(w.c);
    // Two frames run first, so the Starts are over and the unchanged tree has already been updated
    // before the change arrives.
    Frame();
    Frame();
    // Some changes destroy objects that w points to, so nothing below this call may read w.
    row.change(w);
    Calls().clear();
    Frame();
    std::vector<std::string> updates;
    for (const std::string& call : Calls())
      if (call.size() > 7 && call.compare(call.size() - 7, 7, ".Update") == 0)
        updates.push_back(call.substr(0, call.size() - 7));
    EXPECT_EQ(updates, row.updates) << row.what;
  }
}

}  // namespace
