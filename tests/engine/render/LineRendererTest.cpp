/*
 * Checks lines both as pixels in a rendered frame and as the points and triangles worked out
 * before drawing. The pixel tests add a LineRenderer to a scene object, render one frame of no
 * time and look for red or blue in what is read back. The mesh tests pass plain points and a
 * LineStyle straight to BuildLineMesh and count indices, six to a quad and three to a fan
 * triangle, so they need no renderer.
 */
#include "EffectRenderFixture.hpp"
#include "engine/render/LineRenderer.hpp"

namespace fxtest {
namespace {

using engine::LineRenderer;
using engine::Vec2;
using engine::Vec3;

class LineRendererTest : public EffectRenderFixture {};

TEST_F(LineRendererTest, ThreePointLineDrawsAndItsWidthTapersFromStartToEnd) {
  auto& line = engine::SceneObject::Create("Rope").AddComponent<LineRenderer>();
  line.SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
  line.SetWidth(1.f, 0.2f);
  line.SetColor(engine::Color(1, 0, 0));
  auto frame = Render();
  ASSERT_TRUE(frame);
  EXPECT_GT(CountAll(*frame, Reddish), 0);
  // A quarter of the way along the line is 0.8 wide, at three quarters 0.4 (96 pixels per unit).
  int nearStart = CountColumn(*frame, static_cast<int>(ToPixel({-1, 0}).x), Reddish);
  int nearEnd = CountColumn(*frame, static_cast<int>(ToPixel({1, 0}).x), Reddish);
  // The line is horizontal, so the red pixels in a column measure its width: about 76.8 here and
  // 38.4 below, with 3 pixels of slack for the edges.
  EXPECT_NEAR(nearStart, 0.8f * 96, 3);
  EXPECT_NEAR(nearEnd, 0.4f * 96, 3);
  // The view is 540 / 96 = 5.6 units wide, so x = 2.5 (column 510) is past the line's end but
  // still inside the frame.
  EXPECT_EQ(CountColumn(*frame, static_cast<int>(ToPixel({2.5f, 0}).x), Reddish), 0) << "nothing past the end";
}

TEST_F(LineRendererTest, ColoursBlendAlongTheLine) {
  auto& line = engine::SceneObject::Create("Beam").AddComponent<LineRenderer>();
  line.SetPositions({{-2, 1, 0}, {2, 1, 0}});
  line.SetWidth(0.5f);
  line.SetColors(engine::Color(1, 0, 0), engine::Color(0, 0, 1));
  auto frame = Render();
  ASSERT_TRUE(frame);
  Vec2 a = ToPixel({-1.9f, 1}), b = ToPixel({1.9f, 1});
  EXPECT_TRUE(Reddish(frame->GetPixel(static_cast<int>(a.x), static_cast<int>(a.y))));
  EXPECT_TRUE(Bluish(frame->GetPixel(static_cast<int>(b.x), static_cast<int>(b.y))));
}

TEST_F(LineRendererTest, LocalSpaceFollowsTheTransformAndPointHelpersEditTheEnd) {
  auto& obj = engine::SceneObject::Create("Arm");
  auto& line = obj.AddComponent<LineRenderer>();
  line.useWorldSpace = false;
  line.SetPositions({{0, 0, 0}, {1, 0, 0}});
  obj.transform().SetPosition({3, 1, 0});
  obj.transform().SetRotation(90);
  // The object moved after its points were set, so this reads the current transform: (1, 0) turned
  // by 90 degrees is (0, 1), and adding (3, 1) gives (3, 2).
  std::vector<Vec2> pts = line.WorldPoints();
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_NEAR(pts[1].x, 3.f, 1e-5f);
  EXPECT_NEAR(pts[1].y, 2.f, 1e-5f);
  engine::Rect b = line.bounds();
  EXPECT_TRUE(b.Contains({3, 1}) && b.Contains({3, 2}));

  line.AddPosition({1, 1, 0});
  line.MoveLastPosition({2, 2, 0});
  EXPECT_EQ(line.positionCount(), 3);
  EXPECT_EQ(line.GetPosition(2), (Vec3{2, 2, 0}));
  // Leaves (0, 0, 0) and (1, 0, 0), so the copies added next are of (1, 0, 0).
  line.RemoveLastPosition();
  line.SetPositionCount(4);  // grows with copies of the last point
  EXPECT_EQ(line.GetPosition(3), (Vec3{1, 0, 0}));
  line.SetPosition(9, {5, 5, 5});  // out of range: ignored
  EXPECT_EQ(line.positionCount(), 4);
}

TEST_F(LineRendererTest, MitredCornerLeavesNoGapAndRoundJointsAddAFan) {
  engine::LineStyle style;
  style.startWidth = style.endWidth = 1.f;
  std::vector<Vec2> corner{{-2, 0}, {0, 0}, {0, 2}};
  engine::LineMesh mitred = engine::BuildLineMesh(corner, style);
  // The outer corner of a right angle reaches (0.5, -0.5) when the strip is mitred.
  engine::Rect b = mitred.Bounds();
  EXPECT_NEAR(b.xMax(), 0.5f, 1e-4f);
  EXPECT_NEAR(b.y, -0.5f, 1e-4f);
  EXPECT_EQ(mitred.indices.size(), 12u) << "two quads";

  style.numCornerVertices = 4;
  style.numCapVertices = 4;
  engine::LineMesh round = engine::BuildLineMesh(corner, style);
  EXPECT_EQ(round.indices.size(), 12u + 4 * 3 + 2 * 4 * 3) << "two quads, a four-step joint, two caps";
  EXPECT_NEAR(round.Bounds().x, -2.5f, 1e-4f) << "the start cap sticks out half a width";
}

TEST_F(LineRendererTest, TiledTextureRepeatsInsideEachTile) {
  auto tex = std::make_shared<engine::Texture2D>(20, 10);  // twice as long as wide
  tex->Fill(engine::Color::White());
  engine::LineStyle style;
  style.startWidth = style.endWidth = 0.5f;  // a tile is then 1 unit long
  style.texture = engine::Sprites::FromTexture(tex);
  style.textureMode = engine::LineTextureMode::Tile;
  engine::LineMesh mesh = engine::BuildLineMesh({{0, 0}, {3.5f, 0}}, style);
  EXPECT_EQ(mesh.indices.size(), 4u * 6) << "three whole tiles and a half";
  // Every tile has its own quad with coordinates within 0 to 1, instead of one quad running on to
  // 3.5.
  for (const auto& v : mesh.vertices) {
    EXPECT_GE(v.uv.x, -1e-4f);
    EXPECT_LE(v.uv.x, 1.f + 1e-4f);
  }
  style.textureMode = engine::LineTextureMode::Stretch;
  EXPECT_EQ(engine::BuildLineMesh({{0, 0}, {3.5f, 0}}, style).indices.size(), 6u);
}

TEST_F(LineRendererTest, FewerThanTwoDistinctPointsDrawNothing) {
  engine::LineStyle style;
  EXPECT_TRUE(engine::BuildLineMesh({}, style).vertices.empty());
  // Two equal points give the strip no direction to lay its width across.
  EXPECT_TRUE(engine::BuildLineMesh({{1, 1}, {1, 1}}, style).vertices.empty());
}

}  // namespace
}  // namespace fxtest
