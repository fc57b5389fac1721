// Transform hierarchy: world pose through rotated, scaled and mirrored parents, re-parenting,
// sibling order and lookup by path.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/core/CoreFixture.hpp"

namespace {

using engine::DeltaAngle;
using engine::SceneManager;
using engine::SceneObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

constexpr float kEps = 1e-4f;

// A macro, so that a failure reports the caller's line and the text of a. The arguments are
// evaluated once, into Vec2 copies, which drops the z of a Vec3. The do/while (0) makes it one
// statement, as the unbraced for loops in ReparentTest need.
#define EXPECT_VEC2_NEAR(a, b)           \
  do {                                   \
    Vec2 a_ = (a), b_ = (b);             \
    EXPECT_NEAR(a_.x, b_.x, kEps) << #a; \
    EXPECT_NEAR(a_.y, b_.y, kEps) << #a; \
  } while (0)

class TransformTest : public coretest::CoreFixture {};

// The defaults let a case leave out trailing members: {{5, 1, 0}} is a plain move with no turn and
// scale 1.
struct Pose {
  Vec3 position;
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  float eulerY = 0;  // a half turn about y mirrors like a negative x scale
};

void Apply(Transform& t, const Pose& p) {
  t.SetLocalPosition(p.position);
  t.SetLocalEulerAngles({0, p.eulerY, p.rotation});
  t.SetLocalScale(p.scale);
}

struct ChainCase {
  const char* name;
  Pose parent;
  Pose child;
  Vec2 worldPosition;
  float worldRotation;
  bool mirrored;
  Vec2 childRightEdge;  // where the child's local point (1, 0) lands
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class TransformChainTest : public coretest::CoreFixture, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(TransformChainTest, ChildWorldPoseFollowsItsParent) {
  const ChainCase c = GetParam();
  SceneObject& parent = SceneObject::Create("Parent");
  SceneObject& child = SceneObject::Create("Child", parent);
  Apply(parent.transform(), c.parent);
  Apply(child.transform(), c.child);
  Transform& t = child.transform();

  EXPECT_VEC2_NEAR(t.position(), c.worldPosition);
  // Angles are compared by difference, so a result a full turn away still passes.
  EXPECT_NEAR(DeltaAngle(t.rotation(), c.worldRotation), 0, 1e-3);
  EXPECT_EQ(t.IsMirrored(), c.mirrored);
  EXPECT_VEC2_NEAR(t.TransformPoint({1, 0}), c.childRightEdge);
  EXPECT_VEC2_NEAR(t.InverseTransformPoint(c.childRightEdge), Vec2(1, 0));

  // Setting the world pose back gives the same local pose.
  Vec3 local = t.localPosition();
  float localRot = t.localRotation();
  // Moves and turns the object away first, so setters that do nothing could not pass.
  t.SetPosition({0, 0, 0});
  t.SetRotation(0);
  t.SetPosition({c.worldPosition.x, c.worldPosition.y, t.position().z});
  t.SetRotation(c.worldRotation);
  EXPECT_VEC2_NEAR(t.localPosition(), local);
  EXPECT_NEAR(DeltaAngle(t.localRotation(), localRot), 0, 1e-3);
}

// Turned: the parent's 90 degrees carry (1, 0) to (0, 1) and add to the child's 10, so the edge is
// (cos 100, 1 + sin 100). TurnedAndScaled: (1, 0) is doubled, turned to (0, 2) and moved to (1,
// 2); the scales cancel, 2 * 0.5 = 1, so the edge is one unit on at (1, 3). MirroredByScale: x
// becomes 5 - 1 = 4, the child's 30 degrees read as -30, and its x axis points to (-0.866, 0.5).
// Two mirrors cancel.
INSTANTIATE_TEST_SUITE_P(
    Chains, TransformChainTest,
    ::testing::Values(
        ChainCase{"Moved", {{5, 1, 0}}, {{1, 2, 0}}, {6, 3}, 0, false, {7, 3}},
        ChainCase{"Turned", {{0, 0, 0}, 90}, {{1, 0, 0}, 10}, {0, 1}, 100, false, {-0.173648f, 1.984808f}},
        ChainCase{"Scaled", {{1, 1, 0}, 0, {2, 3, 1}}, {{1, 1, 0}}, {3, 4}, 0, false, {5, 4}},
        ChainCase{
            "TurnedAndScaled", {{1, 0, 0}, 90, {2, 2, 1}}, {{1, 0, 0}, 0, {0.5f, 0.5f, 1}}, {1, 2}, 90, false, {1, 3}},
        ChainCase{
            "MirroredByScale", {{5, 0, 0}, 0, {-1, 1, 1}}, {{1, 0, 0}, 30}, {4, 0}, -30, true, {4 - 0.866025f, 0.5f}},
        ChainCase{"MirroredByHalfTurn",
                  {{5, 0, 0}, 0, {1, 1, 1}, 180},
                  {{1, 0, 0}, 30},
                  {4, 0},
                  -30,
                  true,
                  {4 - 0.866025f, 0.5f}},
        ChainCase{
            "MirroredTwiceIsNot", {{0, 0, 0}, 0, {-1, 1, 1}}, {{2, 0, 0}, 0, {-1, 1, 1}}, {-2, 0}, 0, false, {-1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, GrandchildComposesEveryLevel) {
  SceneObject& a = SceneObject::Create("A");
  SceneObject& b = SceneObject::Create("B", a);
  SceneObject& c = SceneObject::Create("C", b);
  Apply(a.transform(), {{10, 0, 1}, 90});
  // The -1 scale does not move b itself, it flips what lies under it: c's local x of 1 becomes 2 -
  // 1 = 1 along a's axis, and a's quarter turn takes that to (10, 1).
  Apply(b.transform(), {{2, 0, 2}, 0, {-1, 1, 1}});
  Apply(c.transform(), {{1, 0, 3}, 45});
  // b sits at (10, 2) facing up, mirrored; c's x runs backwards along b's (rotated) x axis.
  EXPECT_VEC2_NEAR(c.transform().position(), Vec2(10, 1));
  // z just adds up through the levels here: 1 + 2 + 3.
  EXPECT_FLOAT_EQ(c.transform().position().z, 6);
  // Under the mirror c's own turn counts backwards: 90 - 45 = 45.
  EXPECT_NEAR(DeltaAngle(c.transform().rotation(), 45), 0, 1e-3);
  EXPECT_TRUE(c.transform().IsMirrored());
}

struct EulerCase {
  const char* name;
  Vec3 parentEuler;
  Vec2 childAtOneZero;  // world point of a child placed at (1, 0)
  Vec2 right;           // the parent's right() and its child's x axis
};
void PrintTo(const EulerCase& c, std::ostream* os) { *os << c.name; }

class TransformEulerTest : public coretest::CoreFixture, public ::testing::WithParamInterface<EulerCase> {};

// The z turn comes first and the half turns about x and y act on the turned axes, so an arm at
// (180, 0, z) points along (cos z, -sin z), and right() agrees with where the children go.
TEST_P(TransformEulerTest, HalfTurnsActOnTheTurnedAxes) {
  const EulerCase c = GetParam();
  SceneObject& pivot = SceneObject::Create("Pivot");
  SceneObject& child = SceneObject::Create("Child", pivot);
  pivot.transform().SetLocalPosition({2, 1, 0});
  pivot.transform().SetLocalEulerAngles(c.parentEuler);
  // One unit along x, so the child's offset from the pivot equals the pivot's right axis.
  child.transform().SetLocalPosition({1, 0, 0});
  const Vec2 at{2, 1};
  EXPECT_VEC2_NEAR(child.transform().position(), at + c.childAtOneZero);
  EXPECT_VEC2_NEAR(pivot.transform().right(), c.right);
  EXPECT_VEC2_NEAR(child.transform().right(), c.right);
  EXPECT_VEC2_NEAR(child.transform().TransformDirection({2, 0}), c.right * 2.f);
  // The pivot itself does not move when it turns.
  EXPECT_VEC2_NEAR(pivot.transform().position(), at);
  // The world angle round-trips through SetRotation.
  float world = child.transform().rotation();
  child.transform().SetRotation(world + 10);
  EXPECT_NEAR(DeltaAngle(child.transform().rotation(), world + 10), 0, 1e-3);
}

// cos 30 = 0.866 and sin 30 = 0.5. The half turn about x negates the y part, the one about y
// negates the x part, and both together negate both. ArmTurnedLeft: cos(-93) = -0.0523 and
// -sin(-93) = 0.9986, so the arm points almost straight up.
INSTANTIATE_TEST_SUITE_P(
    Eulers, TransformEulerTest,
    ::testing::Values(EulerCase{"ZOnly", {0, 0, 30}, {0.866025f, 0.5f}, {0.866025f, 0.5f}},
                      EulerCase{"HalfTurnX", {180, 0, 30}, {0.866025f, -0.5f}, {0.866025f, -0.5f}},
                      EulerCase{"HalfTurnY", {0, 180, 30}, {-0.866025f, 0.5f}, {-0.866025f, 0.5f}},
                      EulerCase{"BothHalfTurns", {180, 180, 30}, {-0.866025f, -0.5f}, {-0.866025f, -0.5f}},
                      EulerCase{"ArmTurnedLeft", {180, 0, -93}, {-0.052336f, 0.99863f}, {-0.052336f, 0.99863f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReparentCase {
  const char* name;
  Pose newParent;
};
void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class ReparentTest : public coretest::CoreFixture, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, WorldPositionStaysKeepsTheWorldPose) {
  SceneObject& oldParent = SceneObject::Create("Old");
  SceneObject& newParent = SceneObject::Create("New");
  SceneObject& o = SceneObject::Create("O", oldParent);
  // Scales are equal in size on x and y here and in the new parents. A turned child under an
  // uneven scale would be sheared, which position, angle and scale cannot express, so no local
  // pose could keep the world one.
  Apply(oldParent.transform(), {{-3, 2, 0}, 20, {1.5f, 1.5f, 1}});
  Apply(newParent.transform(), GetParam().newParent);
  Apply(o.transform(), {{1, 1, 0}, 15, {2, 2, 1}});
  Transform& t = o.transform();
  // The origin and the two unit points pin down place, turn, scale and mirroring; the fourth is a
  // cross-check.
  const Vec2 probes[] = {{0, 0}, {1, 0}, {0, 1}, {2, -3}};
  std::vector<Vec2> before;
  for (Vec2 p : probes) before.push_back(t.TransformPoint(p));
  bool mirrored = t.IsMirrored();

  t.SetParent(&newParent.transform());
  ASSERT_EQ(t.parent(), &newParent.transform());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_VEC2_NEAR(t.TransformPoint(probes[i]), before[i]);
  // Under the mirrored parent this forces the local pose to be mirrored too, so that the two
  // cancel.
  EXPECT_EQ(t.IsMirrored(), mirrored);

  t.SetParent(nullptr);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_VEC2_NEAR(t.TransformPoint(probes[i]), before[i]);
}

INSTANTIATE_TEST_SUITE_P(NewParents, ReparentTest,
                         ::testing::Values(ReparentCase{"Moved", {{4, 4, 0}}},
                                           ReparentCase{"TurnedAndScaled", {{1, -1, 0}, -70, {0.5f, 0.5f, 1}}},
                                           ReparentCase{"Mirrored", {{2, 0, 0}, 30, {-2, 2, 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With false the local numbers are kept and the object jumps: (1, 0) doubled and turned by 90
// degrees is (0, 2), added to (5, 5) gives (5, 7).
TEST_F(TransformTest, SetParentWithoutWorldPositionStaysKeepsTheLocalPose) {
  SceneObject& p = SceneObject::Create("P");
  SceneObject& o = SceneObject::Create("O");
  Apply(p.transform(), {{5, 5, 0}, 90, {2, 2, 1}});
  Apply(o.transform(), {{1, 0, 0}, 10});
  o.transform().SetParent(&p.transform(), false);
  EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 0, 0}));
  EXPECT_FLOAT_EQ(o.transform().localRotation(), 10);
  EXPECT_VEC2_NEAR(o.transform().position(), Vec2(5, 7));
}

TEST_F(TransformTest, SetParentRefusesACycle) {
  SceneObject& a = SceneObject::Create("A");
  SceneObject& b = SceneObject::Create("B", a);
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

std::string Order(const Transform& parent) {
  std::string s;
  for (int i = 0; i < parent.childCount(); ++i) s += parent.GetChild(i).object().name();
  return s;
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  SceneObject& p = SceneObject::Create("P");
  for (const char* n : {"A", "B", "C", "D"}) SceneObject::Create(n, p);
  Transform& pt = p.transform();
  // Looks the child up anew on each call. The return type is spelled out because a plain auto
  // would return a copy, not the sibling itself.
  auto child = [&](const char* n) -> Transform& { return *pt.Find(n); };
  EXPECT_EQ(Order(pt), "ABCD");
  child("C").SetAsFirstSibling();
  EXPECT_EQ(Order(pt), "CABD");
  child("C").SetAsLastSibling();
  EXPECT_EQ(Order(pt), "ABDC");
  // The index counts after the child is taken out: ABDC without A is BDC, and A at 2 gives BDAC.
  child("A").SetSiblingIndex(2);
  EXPECT_EQ(Order(pt), "BDAC");
  // An index past the end is cut to the last place.
  child("B").SetSiblingIndex(99);
  EXPECT_EQ(Order(pt), "DACB");
  EXPECT_EQ(child("A").GetSiblingIndex(), 1);
  SceneObject::Create("E", p);
  EXPECT_EQ(Order(pt), "DACBE");
}

TEST_F(TransformTest, FindFollowsAPathOfNames) {
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& a = SceneObject::Create("A", root);
  SceneObject& b = SceneObject::Create("B", a);
  SceneObject& gone = SceneObject::Create("Gone", a);
  Transform& rt = root.transform();
  EXPECT_EQ(rt.Find("A"), &a.transform());
  EXPECT_EQ(rt.Find("A/B"), &b.transform());
  EXPECT_EQ(rt.Find("B"), nullptr) << "only direct children by a single name";
  EXPECT_EQ(rt.Find("A/C"), nullptr);
  EXPECT_EQ(SceneManager::Find("Root/A/B"), &b);
  // No StepFrame follows, so the object is hidden from Find from the moment it is marked.
  engine::Destroy(gone);
  EXPECT_EQ(rt.Find("A/Gone"), nullptr) << "an object being destroyed is not found";
  a.SetActive(false);
  EXPECT_EQ(rt.Find("A/B"), &b.transform()) << "a transform finds inactive children";
  // B is itself still on; it counts as inactive through its parent A. The last argument set to
  // true lets the scene look-up include it.
  EXPECT_EQ(SceneManager::Find("Root/A/B"), nullptr);
  EXPECT_EQ(SceneManager::Find("Root/A/B", true), &b);
}

}  // namespace
