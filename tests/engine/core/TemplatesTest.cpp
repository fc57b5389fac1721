// Object templates: lookup by resource path, whole-tree construction before Awake, placement.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/engine/core/CoreFixture.hpp"

namespace {

using coretest::Probe;
using engine::Resources;
using engine::SceneManager;
using engine::SceneObject;
using engine::Templates;
using engine::Vec2;
using engine::Vec3;

class TemplatesTest : public coretest::CoreFixture {};

struct Cell : engine::Behaviour {};

// Records what it can see of its tree when it wakes.
struct Board : engine::Behaviour {
  // The flags start false, so an Awake that never ran fails the checks just as one that ran too
  // early.
  bool sawSibling = false;
  bool sawCell = false;
  bool cellsAwake = false;
  bool inScene = false;
  Vec3 positionAtAwake;
  void Awake() override {
    // BuildBoard adds the Probe last, so finding it here shows that the builder had finished
    // before this Awake.
    sawSibling = object().GetComponent<Probe>() != nullptr;
    engine::Transform* cell = transform().Find("Cells/Cell1");
    sawCell = cell && cell->object().GetComponent<Cell>();
    inScene = object().scene() == &SceneManager::Active();
    positionAtAwake = transform().position();
  }
};

// Board is added first and everything it looks for comes after it. Were Awake to run from
// AddComponent, the Probe and Cells/Cell1 would not exist yet and the flags would stay false.
void BuildBoard(SceneObject& root) {
  root.AddComponent<Board>();
  SceneObject& cells = SceneObject::Create("Cells", root);
  for (int i = 0; i < 2; ++i) SceneObject::Create("Cell" + std::to_string(i), cells).AddComponent<Cell>();
  root.AddComponent<Probe>("board");
}

TEST_F(TemplatesTest, UnknownPathLoadsNothingAndLogsAnError) {
  Templates::Register("Game/BOARD", BuildBoard);
  engine::Log::StartCapture();
  EXPECT_EQ(Resources::Load("Game/NOPE"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Game/NOPE"));
  // A failed Load can be passed straight on: a null template gives a null object.
  EXPECT_EQ(engine::Instantiate(nullptr), nullptr);
  EXPECT_NE(Resources::Load("Game/BOARD"), nullptr);
  EXPECT_TRUE(SceneManager::Active().roots().empty());
}

TEST_F(TemplatesTest, AwakeRunsOnceTheWholeTreeIsInTheScene) {
  Templates::Register("Game/BOARD", BuildBoard);
  const engine::Template* t = Resources::Load("Game/BOARD");
  // Held until the end of the test, outside the scene, so it must not appear among the two roots
  // counted below.
  auto detached = engine::BuildDetached(t);
  EXPECT_TRUE(TakeJournal().empty()) << "no lifecycle while detached";
  EXPECT_FALSE(detached->GetComponent<Board>()->awoken());

  SceneObject* a = engine::Instantiate(t);
  SceneObject* b = engine::Instantiate(t);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // The root takes the last part of the path as its name: "Game/BOARD" gives "BOARD".
  EXPECT_EQ(a->name(), "BOARD");
  Board& board = *a->GetComponent<Board>();
  EXPECT_TRUE(board.sawSibling);
  EXPECT_TRUE(board.sawCell);
  EXPECT_TRUE(board.inScene);
  // Only the Probe writes to the journal. Each instance's Awake and OnEnable are complete before
  // the next one starts, and the detached tree adds nothing.
  EXPECT_EQ(TakeJournal(),
            (std::vector<std::string>{"board:Awake", "board:OnEnable", "board:Awake", "board:OnEnable"}));
  EXPECT_EQ(SceneManager::Active().roots().size(), 2u);
}

struct Pose {
  Vec3 position;
  float rotation;
  Vec3 scale;
};
struct PlacementCase {
  const char* name;
  Pose parent;
  Vec2 expectedLocal;  // where the world point (12, 9) lands in the parent
};
// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class InstantiatePlacementTest : public coretest::CoreFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(InstantiatePlacementTest, WorldPoseUnderAParentIsSetBeforeAwake) {
  const PlacementCase c = GetParam();
  Templates::Register("Game/BOARD", BuildBoard);
  SceneObject& parent = SceneObject::Create("Parent");
  parent.transform().SetLocalPosition(c.parent.position);
  parent.transform().SetLocalRotation(c.parent.rotation);
  parent.transform().SetLocalScale(c.parent.scale);

  // The point and the 30 degrees are a world pose, although a parent is given.
  SceneObject* o = engine::Instantiate(Resources::Load("Game/BOARD"), {12, 9, 1}, 30, &parent.transform());
  ASSERT_NE(o, nullptr);
  engine::Transform& t = o->transform();
  EXPECT_EQ(t.parent(), &parent.transform());
  EXPECT_NEAR(t.position().x, 12, 1e-4);
  EXPECT_NEAR(t.position().y, 9, 1e-4);
  EXPECT_NEAR(t.position().z, 1, 1e-4);
  EXPECT_NEAR(t.localPosition().x, c.expectedLocal.x, 1e-4);
  EXPECT_NEAR(t.localPosition().y, c.expectedLocal.y, 1e-4);
  EXPECT_NEAR(engine::DeltaAngle(t.rotation(), 30), 0, 1e-3);
  // Recorded inside Awake, so a correct final position that was set too late would still fail
  // here.
  Vec3 seen = o->GetComponent<Board>()->positionAtAwake;
  EXPECT_NEAR(seen.x, 12, 1e-4);
  EXPECT_NEAR(seen.y, 9, 1e-4);
}

// expectedLocal undoes the parent. TurnedAndScaled: (12, 9) - (10, 5) = (2, 4), turned back by 90
// degrees gives (4, -2), halved gives (2, -1). Mirrored: the same (2, 4) with x negated gives (-2,
// 4). The case names become part of the test names, so they must be unique and have only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Parents, InstantiatePlacementTest,
                         ::testing::Values(PlacementCase{"Plain", {{0, 0, 0}, 0, {1, 1, 1}}, {12, 9}},
                                           PlacementCase{"Moved", {{10, 5, 0.5f}, 0, {1, 1, 1}}, {2, 4}},
                                           PlacementCase{"TurnedAndScaled", {{10, 5, 0}, 90, {2, 2, 1}}, {2, -1}},
                                           PlacementCase{"Mirrored", {{10, 5, 0}, 0, {-1, 1, 1}}, {-2, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplatesTest, InstantiateWithoutAParentPlacesARoot) {
  Templates::Register("Game/BOARD", BuildBoard);
  SceneObject* o = engine::Instantiate(Resources::Load("Game/BOARD"), {3, -2, 0}, 45);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->parentObject(), nullptr);
  EXPECT_EQ(o->transform().position(), (Vec3{3, -2, 0}));
  EXPECT_FLOAT_EQ(o->transform().rotation(), 45);
  EXPECT_EQ(o->GetComponent<Board>()->positionAtAwake, (Vec3{3, -2, 0}));
}

TEST_F(TemplatesTest, InactiveTemplateRootStaysAsleepUntilActivated) {
  Templates::Register("Popup", [](SceneObject& root) {
    root.AddComponent<Probe>("popup");
    // The builder itself switches the root off, so no lifecycle call is due until SetActive(true).
    root.SetActive(false);
  });
  SceneObject* o = engine::Instantiate(Resources::Load("Popup"), {1, 1, 0}, 0);
  ASSERT_NE(o, nullptr);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_TRUE(TakeJournal().empty());
  o->SetActive(true);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"popup:Awake", "popup:OnEnable"}));
}

// A part taken out of a detached tree into a live one starts its lifecycle there.
TEST_F(TemplatesTest, PartMovedFromADetachedTreeIntoTheSceneAwakes) {
  Templates::Register("Game/BOARD", BuildBoard);
  auto detached = engine::BuildDetached(Resources::Load("Game/BOARD"));
  SceneObject& live = SceneObject::Create("Live");
  engine::Transform* cells = detached->transform().Find("Cells");
  ASSERT_NE(cells, nullptr);
  cells->SetParent(&live.transform());
  EXPECT_EQ(live.transform().Find("Cells/Cell0"), &live.transform().Find("Cells")->GetChild(0));
  for (Cell* cell : live.GetComponentsInChildren<Cell>()) {
    EXPECT_TRUE(cell->awoken());
    EXPECT_TRUE(cell->isActiveAndEnabled());
  }
  // The loop above would pass on an empty list, so the count is checked too.
  EXPECT_EQ(live.GetComponentsInChildren<Cell>().size(), 2u);
  // Only the moved part wakes; the tree it left stays asleep.
  EXPECT_FALSE(detached->GetComponent<Board>()->awoken());
}

}  // namespace
