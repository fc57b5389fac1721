// Behaviour lifecycle on live objects: activation, enabling, deferred destruction and weak handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/core/CoreFixture.hpp"

namespace {

using coretest::Probe;
using engine::Behaviour;
using engine::Ref;
using engine::SceneManager;
using engine::SceneObject;
using Lines = std::vector<std::string>;

// Steps frames by hand through CoreFixture and compares the lines Probe writes to the journal with
// the expected lifecycle order. Awake, OnEnable and OnDisable follow at once from adding,
// switching or reparenting, while Start, Update and deferred destruction need a StepFrame.
// TakeJournal returns only the lines added since its last call, so a bare call throws away set-up
// lines and must stay just before the action being judged. Destruction is also watched through Ref
// handles, which turn false once their target is gone.
class LifecycleTest : public coretest::CoreFixture {};

// Compares addresses only and does not read through o.
bool IsRootOfActiveScene(const SceneObject* o) {
  for (auto& r : SceneManager::Active().roots())
    if (r.get() == o) return true;
  return false;
}

TEST_F(LifecycleTest, AddedToLiveObjectAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
  SceneObject& o = SceneObject::Create("A");
  o.AddComponent<Probe>("a");
  EXPECT_EQ(TakeJournal(), (Lines{"a:Awake", "a:OnEnable"}));
  // StepFrame runs a Start pass before the Update pass and remembers which behaviours have
  // started, so the second frame below brings an Update alone.
  StepFrame();
  EXPECT_EQ(TakeJournal(), (Lines{"a:Start", "a:Update"}));
  StepFrame();
  EXPECT_EQ(TakeJournal(), (Lines{"a:Update"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheTreeAndReactivationEnablesItWithoutASecondAwake) {
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& child = SceneObject::Create("Child", root);
  SceneObject& off = SceneObject::Create("Off", root);
  root.AddComponent<Probe>("root");
  child.AddComponent<Probe>("child");
  off.AddComponent<Probe>("off");
  off.SetActive(false);  // switched off on its own: the parent's toggling must not reach it
  StepFrame();
  TakeJournal();

  root.SetActive(false);
  EXPECT_EQ(TakeJournal(), (Lines{"root:OnDisable", "child:OnDisable"}));
  EXPECT_FALSE(child.activeInHierarchy());
  StepFrames(2);
  EXPECT_EQ(TakeJournal(), Lines{});

  root.SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"root:OnEnable", "child:OnEnable"}));
  StepFrame();
  // No Start appears, because both behaviours had theirs before the deactivation. off is still
  // missing, since its own switch was never turned back on.
  EXPECT_EQ(TakeJournal(), (Lines{"root:Update", "child:Update"}));
}

TEST_F(LifecycleTest, ComponentOfAnInactiveObjectAwakesWhenTheObjectFirstBecomesActive) {
  for (bool viaParent : {false, true}) {
    SCOPED_TRACE(viaParent ? "inactive parent" : "inactive itself");
    SceneObject& parent = SceneObject::Create("P");
    SceneObject& o = SceneObject::Create("O", parent);
    // In the second round the object's own switch stays on and only its parent is off; Awake must
    // wait in both cases.
    SceneObject& switched = viaParent ? parent : o;
    switched.SetActive(false);
    o.AddComponent<Probe>("o");
    StepFrames(2);
    EXPECT_EQ(TakeJournal(), Lines{});
    switched.SetActive(true);
    EXPECT_EQ(TakeJournal(), (Lines{"o:Awake", "o:OnEnable"}));
    StepFrame();
    EXPECT_EQ(TakeJournal(), (Lines{"o:Start", "o:Update"}));
    // Removes this round's probe at once. The next round uses the same name, and a survivor would
    // add its own "o:" lines to that journal. The lines from the removal itself are then
    // discarded.
    engine::DestroyImmediate(parent);
    TakeJournal();
  }
}

TEST_F(LifecycleTest, DisabledBehaviourGetsOnDisableAndNoUpdateUntilEnabledAgain) {
  SceneObject& o = SceneObject::Create("A");
  Probe& a = o.AddComponent<Probe>("a");
  Probe& b = o.AddComponent<Probe>("b");
  StepFrame();
  TakeJournal();

  a.SetEnabled(false);
  EXPECT_EQ(TakeJournal(), (Lines{"a:OnDisable"}));
  EXPECT_FALSE(a.isActiveAndEnabled());
  StepFrame();
  EXPECT_EQ(TakeJournal(), (Lines{"b:Update"}));
  a.SetEnabled(true);
  StepFrame();
  // a was started in the first frame, so enabling it again brings OnEnable and the next Update but
  // no second Start.
  EXPECT_EQ(TakeJournal(), (Lines{"a:OnEnable", "a:Update", "b:Update"}));

  // Disabled while its object is off: nothing to switch off now, and nothing to switch on later.
  o.SetActive(false);
  TakeJournal();
  b.SetEnabled(false);
  o.SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"a:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyEndsTheTreeAtTheEndOfTheFrameAndClearsItsHandles) {
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& child = SceneObject::Create("Child", root);
  Probe& rootProbe = root.AddComponent<Probe>("root");
  child.AddComponent<Probe>("child");
  SceneObject& keep = SceneObject::Create("Keep");
  StepFrame();
  TakeJournal();

  Ref<SceneObject> rootRef = root, childRef = child;
  Ref<Probe> probeRef = rootProbe;
  // A handle converted to the base type must follow the same object and turn false together with
  // the one it came from.
  Ref<Behaviour> asBehaviour = probeRef;
  engine::Destroy(root);
  EXPECT_TRUE(rootRef && childRef && probeRef && asBehaviour) << "destruction waits for the end of the frame";
  EXPECT_EQ(TakeJournal(), Lines{});

  // The frame updates both probes as usual and only then, in its end-of-frame step, carries out
  // the destruction.
  StepFrame();
  Lines j = TakeJournal();
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(asBehaviour);
  for (const char* name : {"root", "child"}) {
    // Gives the line's position in the journal, or the journal's size when the line is missing.
    // The check that OnDestroy lies below the size therefore proves it was written, and OnDisable
    // lying below OnDestroy proves the same for OnDisable.
    auto at = [&](const char* ev) { return std::find(j.begin(), j.end(), std::string(name) + ":" + ev) - j.begin(); };
    EXPECT_LT(at("OnDisable"), at("OnDestroy")) << name;
    EXPECT_LT(at("OnDestroy"), static_cast<long>(j.size())) << name;
  }
  EXPECT_EQ(SceneManager::Active().roots().size(), 1u);
  EXPECT_TRUE(IsRootOfActiveScene(&keep));
  EXPECT_EQ(SceneManager::Find("Root", true), nullptr);
}

TEST_F(LifecycleTest, DestroyFromItsOwnUpdateEndsItOnce) {
  struct SelfDestroy : Probe {
    using Probe::Probe;
    void Update() override {
      Probe::Update();
      engine::Destroy(object());
    }
  };
  SceneObject& o = SceneObject::Create("A");
  o.AddComponent<SelfDestroy>("a");
  // Three frames run but only one Update is expected: the object finishes the frame in which it
  // asked to be destroyed and is gone before the second.
  StepFrames(3);
  EXPECT_EQ(TakeJournal(), (Lines{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_TRUE(SceneManager::Active().roots().empty());
}

struct DelayCase {
  float dt;
  int framesUntilGone;  // 0.5 s of game time
};
void PrintTo(const DelayCase& c, std::ostream* os) { *os << "dt " << c.dt; }
// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from CoreFixture.
class DelayedDestroyTest : public coretest::CoreFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroyTest, HappensOnTheFrameWhereTheDelayHasPassed) {
  const DelayCase c = GetParam();
  SceneObject& o = SceneObject::Create("A");
  o.AddComponent<Probe>("a");
  Ref<SceneObject> ref = o;
  engine::Destroy(o, 0.5f);
  // Stops one frame short of the delay. With dt 0.25 that is one frame, at 0.25 s, and the next
  // reaches 0.5 s and must remove the object. With dt 1 no frame runs here and the first one
  // already passes the delay.
  StepFrames(c.framesUntilGone - 1, c.dt);
  EXPECT_TRUE(ref) << "at time " << engine::Time::time();
  EXPECT_NE(SceneManager::Find("A"), nullptr) << "a delayed destroy leaves the object findable";
  StepFrame(c.dt);
  EXPECT_FALSE(ref) << "at time " << engine::Time::time();
}

// The counts are 0.5 divided by dt, rounded up: 5, 30, 2 and 1. Neither 0.1 nor 1/60 is exact in
// binary, so those rows also cover the rounding that builds up over the frames.
INSTANTIATE_TEST_SUITE_P(FixedSteps, DelayedDestroyTest,
                         ::testing::Values(DelayCase{0.1f, 5}, DelayCase{1.f / 60.f, 30}, DelayCase{0.25f, 2},
                                           DelayCase{1.f, 1}));

TEST_F(LifecycleTest, DestroyedComponentsOfOneObjectAllEndAndTheObjectLivesOn) {
  SceneObject& o = SceneObject::Create("A");
  Probe& a = o.AddComponent<Probe>("a");
  Probe& b = o.AddComponent<Probe>("b");
  Probe& c = o.AddComponent<Probe>("c");
  Ref<Probe> aRef = a, bRef = b;
  StepFrame();
  TakeJournal();

  engine::Destroy(a);
  engine::Destroy(b);
  EXPECT_EQ(o.GetComponent<Probe>(), &c) << "a component being destroyed is no longer found";
  StepFrame();
  Lines j = TakeJournal();
  // Only the presence of the four lines is checked, which leaves the order between the two
  // components open.
  for (const char* line : {"a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy"})
    EXPECT_NE(std::find(j.begin(), j.end(), line), j.end()) << line;
  EXPECT_FALSE(aRef);
  EXPECT_FALSE(bRef);
  EXPECT_EQ(o.components().size(), 1u);
  StepFrame();
  EXPECT_EQ(TakeJournal(), (Lines{"c:Update"}));
}

TEST_F(LifecycleTest, RefToAChildIsFalseOnceItsParentIsGone) {
  SceneObject& root = SceneObject::Create("Root");
  // Only Root is destroyed below, so the handles two levels down must turn false through the tree
  // alone.
  SceneObject& grandchild = SceneObject::Create("GC", SceneObject::Create("Child", root));
  Ref<SceneObject> ref = grandchild;
  Ref<Probe> probe = grandchild.AddComponent<Probe>();
  engine::Destroy(root);
  StepFrame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  EXPECT_EQ(ref.get(), nullptr);
}

// While OnDisable runs for a deactivation, the object already reads as inactive, so work it
// starts (a sequence) is refused instead of running on a switched-off object.
TEST_F(LifecycleTest, OnDisableSeesTheObjectInactive) {
  struct Restarter : Behaviour {
    // Starts as true so that the first check passes only if OnDisable has run and read the object
    // as inactive.
    bool sawActive = true;
    engine::SequenceHandle started;
    static engine::Sequence Loop() {
      for (;;) co_await engine::NextFrame{};
    }
    void OnDisable() override {
      sawActive = object().activeInHierarchy();
      started = Run(Loop());
    }
  };
  SceneObject& parent = SceneObject::Create("P");
  SceneObject& o = SceneObject::Create("O", parent);
  Restarter& self = o.AddComponent<Restarter>();
  o.SetActive(false);
  EXPECT_FALSE(self.sawActive);
  // A false handle means that Run refused the sequence.
  EXPECT_FALSE(self.started);
  // In this second round the parent is switched off, so OnDisable reaches the object through the
  // tree while its own switch stays on.
  o.SetActive(true);
  parent.SetActive(false);
  EXPECT_FALSE(self.sawActive);
  // Loop never finishes by itself, so a count of zero means that neither OnDisable left a sequence
  // behind.
  EXPECT_EQ(engine::Sequences::Count(), 0u);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisablesAndBackEnables) {
  SceneObject& off = SceneObject::Create("Off");
  off.SetActive(false);
  SceneObject& o = SceneObject::Create("O");
  o.AddComponent<Probe>("o");
  TakeJournal();
  o.transform().SetParent(&off.transform());
  EXPECT_EQ(TakeJournal(), (Lines{"o:OnDisable"}));
  // Reparenting changes only whether the object is active in the hierarchy. Its own switch stays
  // on, which is why leaving the inactive parent is enough to enable it again.
  EXPECT_TRUE(o.activeSelf());
  o.transform().SetParent(nullptr);
  EXPECT_EQ(TakeJournal(), (Lines{"o:OnEnable"}));
  EXPECT_TRUE(IsRootOfActiveScene(&o));
}

}  // namespace
