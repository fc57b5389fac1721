// Splitting outlines into pieces Box2D accepts, and polygon colliders built from them.
#include <cmath>
#include <numeric>

#include "PhysicsTestSupport.hpp"
#include "engine/physics/ConvexDecomposition.hpp"

namespace physicstest {
namespace {

using geometry::DecomposeConvex;
using geometry::IsConvexCCW;
using geometry::SignedArea;

// Walks counter-clockwise in steps of pi / points, alternating the two radii: 5 points give 10
// corners 36 degrees apart. With radii 2 and 0.8 the odd corners are reflex, so the outline is
// concave.
std::vector<Vec2> Star(int points, float outer, float inner) {
  std::vector<Vec2> p;
  for (int i = 0; i < 2 * points; ++i) {
    float a = kPi * static_cast<float>(i) / static_cast<float>(points);
    float r = i % 2 ? inner : outer;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

std::vector<Vec2> RegularPolygon(int n) {
  std::vector<Vec2> p;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    p.push_back({std::cos(a), std::sin(a)});
  }
  return p;
}

TEST(ConvexDecomposition, PiecesAreConvexSmallAndCoverTheOutline) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    // An upper bound, so a split into fewer pieces also passes.
    std::size_t maxPieces;
  };
  // The only reflex corner is (1, 1), so a single cut is enough for two convex pieces.
  std::vector<Vec2> lShape = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
  // Reversed winding makes the signed area negative, which is why the expected area below goes
  // through fabs.
  std::vector<Vec2> lClockwise(lShape.rbegin(), lShape.rend());
  const Case cases[] = {
      {"convex square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"L", lShape, 2},
      {"L clockwise", lClockwise, 2},
      {"12-gon", RegularPolygon(12), 2},
      {"star", Star(5, 2, 0.8f), 5},
      {"comb", {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
  };
  for (const Case& c : cases) {
    auto pieces = DecomposeConvex(c.outline);
    ASSERT_FALSE(pieces.empty()) << c.name;
    EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
    float area = 0;
    for (auto& p : pieces) {
      EXPECT_TRUE(IsConvexCCW(p)) << c.name;
      // Box2D's default limit is 8 corners per polygon. That is why the convex 12-gon still needs
      // two pieces: a cut between opposite corners gives 7 + 7, the two cut corners being shared.
      EXPECT_LE(p.size(), 8u) << c.name;
      area += SignedArea(p);
    }
    // Each piece winds counter-clockwise and so adds positive area; a gap or an overlap would
    // shift the sum. For the L it is 4 + 2 = 6.
    EXPECT_NEAR(area, std::fabs(SignedArea(c.outline)), 1e-4) << c.name;
  }
}

TEST(ConvexDecomposition, DegenerateOutlinesGiveNothing) {
  EXPECT_TRUE(DecomposeConvex({}).empty());
  EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 1}, {2, 2}}).empty());  // collinear
  EXPECT_TRUE(DecomposeConvex({{0, 0}, {0, 0}, {0, 0}, {0, 0}}).empty());
}

class PolygonColliderTest : public PhysicsTest {};

TEST_F(PolygonColliderTest, ConcaveOutlineCollidesWhereItHasArea) {
  SceneObject& cup = Static("Cup", {0, 0});
  auto& poly = cup.AddComponent<PolygonCollider2D>();
  // A U: the middle is open.
  poly.SetPath({{-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}});
  // This point lies inside the outline's convex hull but above the inner floor at 0.5, so a
  // collider that filled the hull would fail here.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1.75f, 1.5f}), &poly);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.25f}), &poly);
  SceneObject& ball = Body("Ball", {0, 3});
  Circle(ball, 0.3f);
  Step(100);
  EXPECT_NEAR(Pos(ball).y, 0.8f, 0.02f);  // fell into the U and rests on its floor
  // Counts the corners of the outline as set, not those of the convex pieces.
  EXPECT_EQ(poly.pointCount(), 8);
}

TEST_F(PolygonColliderTest, EdgePointsRewrittenAtRunTime) {
  SceneObject& rope = Static("Rope", {0, 0});
  auto& edge = rope.AddComponent<EdgeCollider2D>();
  edge.SetPoints({{-1, 0}, {1, 0}});
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0.1f}, 0.2f), &edge);
  edge.SetPoints({{5, 5}, {6, 6}});
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0.1f}, 0.2f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({5.5f, 5.5f}, 0.1f), &edge);
  // (6, 5) projects onto the middle of the segment from (5, 5) to (6, 6), giving (5.5, 5.5).
  Vec2 c = edge.ClosestPoint({6, 5});
  EXPECT_NEAR(c.x, 5.5f, 1e-4);
  EXPECT_NEAR(c.y, 5.5f, 1e-4);
}

}  // namespace
}  // namespace physicstest
