// Ray and circle casts, overlap tests, closest points and picking.
#include <cmath>

#include "PhysicsTestSupport.hpp"

namespace physicstest {
namespace {

// The expected numbers below come from the walls' faces. Each wall is 0.5 wide and 4 high, so they
// span x = 1.75 to 2.25, 3.75 to 4.25 and 5.75 to 6.25, and y = -2 to 2, with gaps 1.5 wide
// between them.
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // Must come first: it resets the physics world, which would drop a layer name set before it.
    PhysicsTest::SetUp();
    Physics2D::SetLayerName(9, "Obstacle");
    // Three walls across the x axis at x = 2, 4, 6; the middle one on "Obstacle".
    for (int i = 0; i < 3; ++i) {
      SceneObject& wall = Static("Wall" + std::to_string(i), {2.f + 2.f * i, 0});
      Box(wall, {0.5f, 4});
      if (i == 1) wall.SetLayer(9);
    }
  }
  static std::string NameOf(const Collider2D* c) { return c ? c->object().name() : "none"; }
};

TEST_F(QueryTest, RaycastFindsTheNearestHitThatTheMaskAllows) {
  struct Case {
    int mask;
    float distance;
    const char* expected;
  };
  const int obstacle = Physics2D::GetMask({"Obstacle"});
  // The distances fall on either side of a near face: 1.5 stops short of Wall0 at 1.75, while 3.6
  // misses and 3.8 reaches Wall1 at 3.75. The mask ~obstacle & ~1 takes out layer 9 and layer 0,
  // which together hold all three walls.
  for (Case c : {Case{Physics2D::kDefaultRaycastLayers, 100, "Wall0"}, Case{obstacle, 100, "Wall1"},
                 Case{~obstacle & ~1, 100, "none"}, Case{Physics2D::kAllLayers, 1.5f, "none"},
                 Case{obstacle, 3.6f, "none"}, Case{obstacle, 3.8f, "Wall1"}}) {
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, c.distance, c.mask);
    EXPECT_EQ(NameOf(hit.collider), c.expected) << "mask " << c.mask << " distance " << c.distance;
  }
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});  // direction need not be unit
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 1.75f, 1e-4);
  EXPECT_NEAR(hit.distance, 1.75f, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1.f, 1e-5);
  // No distance was passed, so the fraction is a share of the longest cast and does not depend on
  // the direction's length of 2.
  EXPECT_NEAR(hit.fraction, 1.75f / Physics2D::kMaxCastDistance, 1e-6);
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
  auto hits = Physics2D::RaycastAll({0, 1}, {1, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(NameOf(hits[0].collider), "Wall0");
  EXPECT_EQ(NameOf(hits[2].collider), "Wall2");
  EXPECT_LT(hits[0].distance, hits[1].distance);
  EXPECT_NEAR(hits[2].point.y, 1.f, 1e-5);
}

TEST_F(QueryTest, ZeroLengthRayAtAPointFindsTheColliderAroundIt) {
  // With no length the cast becomes a point test: x = 4 lies inside Wall1, while x = 3 below lies
  // in the gap from 2.25 to 3.75.
  RaycastHit2D hit = Physics2D::Raycast({4, 1}, {0, 0}, 0);
  EXPECT_EQ(NameOf(hit.collider), "Wall1");
  EXPECT_EQ(hit.distance, 0.f);
  EXPECT_FALSE(Physics2D::Raycast({3, 1}, {0, 0}, 0));
  Physics2D::SetQueriesStartInColliders(false);
  // The ray starts inside Wall1, which is now passed over, so the next wall along is the hit.
  EXPECT_EQ(NameOf(Physics2D::Raycast({4, 1}, {1, 0}).collider), "Wall2");
}

TEST_F(QueryTest, CircleCastStopsWhereTheCircleTouches) {
  RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(NameOf(hit.collider), "Wall0");
  // The centroid is the circle's centre at the touch, one radius short of the face: 1.75 - 0.5 =
  // 1.25. The point is on the face itself.
  EXPECT_NEAR(hit.centroid.x, 1.25f, 0.02f);
  EXPECT_NEAR(hit.point.x, 1.75f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1.f, 1e-3);
  // Passing over the walls' tops (they reach y = 2) misses.
  EXPECT_FALSE(Physics2D::CircleCast({0, 2.6f}, 0.5f, {1, 0}, 10));
}

TEST_F(QueryTest, OverlapsHonourMasksAndOrder) {
  // The circle reaches from x = 1.9 to 6.1, just into the outer walls. Its centre is in Wall1, yet
  // Wall0 comes first, so nearness does not decide the order.
  auto all = Physics2D::OverlapCircleAll({4, 0}, 2.1f);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(NameOf(all[0]), "Wall0");  // creation order
  EXPECT_EQ(NameOf(Physics2D::OverlapCircle({4, 0}, 2.1f, Physics2D::GetMask({"Obstacle"}))), "Wall1");
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.5f), nullptr);
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({6, -1.9f})), "Wall2");
  // A width of 1.6 spans 2.2 to 3.8 and touches two walls, of which the first made is returned. A
  // width of 1.4 spans 2.3 to 3.7 and fits in the gap.
  EXPECT_EQ(NameOf(Physics2D::OverlapBox({3, 0}, {1.6f, 0.1f}, 0)), "Wall0");
  EXPECT_EQ(Physics2D::OverlapBox({3, 0}, {1.4f, 0.1f}, 0), nullptr);
  // The corners are about 0.702 from the centre and the walls 0.75, so the box misses at any
  // angle.
  EXPECT_EQ(NameOf(Physics2D::OverlapBox({3, 0}, {1.4f, 0.1f}, 60)), "none");
}

TEST_F(QueryTest, ClosestPointAndDistance) {
  Collider2D* wall = SceneManager::Find("Wall0")->GetComponent<Collider2D>();
  // The point is above and to the left of the wall, so the nearest place is its top left corner.
  Vec2 p = Physics2D::ClosestPoint({0, 5}, *wall);
  EXPECT_NEAR(p.x, 1.75f, 1e-3);
  EXPECT_NEAR(p.y, 2.f, 1e-3);
  EXPECT_EQ(Physics2D::ClosestPoint({2, 0}, *wall), Vec2(2, 0));  // inside: the point itself
  Collider2D* next = SceneManager::Find("Wall1")->GetComponent<Collider2D>();
  ColliderDistance2D d = wall->Distance(*next);
  EXPECT_TRUE(d.isValid);
  // From Wall0's right face at 2.25 to Wall1's left face at 3.75. The normal points from the
  // collider asked towards the one passed in.
  EXPECT_NEAR(d.distance, 1.5f, 0.03f);
  EXPECT_NEAR(d.normal.x, 1.f, 1e-3);
  Rect b = wall->bounds();
  EXPECT_NEAR(b.x, 1.75f, 1e-5);
  EXPECT_NEAR(b.height, 4.f, 1e-5);
}

TEST_F(QueryTest, QueriesSeeTransformsMovedSinceTheLastStep) {
  SceneObject* wall = SceneManager::Find("Wall0");
  wall->transform().SetPosition({20, 0, 0});
  // No step has run since the move, so the query itself has to bring the collider to x = 20.
  EXPECT_EQ(NameOf(Physics2D::Raycast({0, 0}, {1, 0}).collider), "Wall1");
  Physics2D::SetAutoSyncTransforms(false);
  wall->transform().SetPosition({2, 0, 0});
  // The collider is still at x = 20 for the cast, although the transform is back at 2.
  EXPECT_EQ(NameOf(Physics2D::Raycast({0, 0}, {1, 0}).collider), "Wall1");  // stale until synced
  Physics2D::SyncTransforms();
  EXPECT_EQ(NameOf(Physics2D::Raycast({0, 0}, {1, 0}).collider), "Wall0");
}

TEST_F(QueryTest, PickAtTakesTheColliderNearestTheCamera) {
  SceneObject& back = Static("Back", {10, 0});
  // A smaller z is nearer the camera. Back is made before Front, so creation order alone would
  // give the wrong answer here.
  back.transform().SetPosition({10, 0, 1});
  Box(back, {2, 2});
  SceneObject& front = Static("Front", {10, 0});
  front.transform().SetPosition({10, 0, -1});
  Box(front, {1, 1});
  SceneObject& hidden = Static("Hidden", {10, 0});
  hidden.SetLayer(Physics2D::kIgnoreRaycastLayer);
  Box(hidden, {1, 1});
  EXPECT_EQ(NameOf(Physics2D::PickAt({10, 0})), "Front");
  // x = 10.8 is inside Back, which spans 9 to 11, but outside the two smaller boxes, which end at
  // 10.5.
  EXPECT_EQ(NameOf(Physics2D::PickAt({10.8f, 0})), "Back");
  // The function says whether a is to be picked before b. By id the earlier made Back wins, though
  // it lies farther away.
  Physics2D::SetPickOrder([](const Collider2D& a, const Collider2D& b) { return a.id() < b.id(); });
  EXPECT_EQ(NameOf(Physics2D::PickAt({10, 0})), "Back");
}

}  // namespace
}  // namespace physicstest
