// A mask shaped by its image's alpha (point-sampled texels, drawn as few rectangles as the shape
// allows, and the same shape for pointer events), and text as glyph quads with a mesh hook that lets
// a subclass replace what is drawn, in one draw.
#include <vector>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Mask.hpp"
#include "tests/engine/ui/UiFixture.hpp"

using namespace engine;

namespace {

// The mask: 400 × 400 units in the middle (pixels x 170..370, y 380..580), 4 × 4 texels of 50 pixels.
// Opaque except the top row, the texel at (3, 0) and the two at (1, 1) and (1, 2).
class ShapedMask : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    auto tex = std::make_shared<Texture2D>(4, 4);
    tex->filterPoint = true;
    tex->Fill(Color(1, 1, 1, 1));
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, 3, Color(1, 1, 1, 0));
    tex->SetPixel(3, 0, Color(1, 1, 1, 0.4f));  // under one half: outside
    tex->SetPixel(1, 1, Color(1, 1, 1, 0));
    tex->SetPixel(1, 2, Color(1, 1, 1, 0));
    tex->Apply();
    maskImage = &Panel("mask", nullptr, {400, 400}, {0, 0}, Color(0, 0, 1));
    maskImage->sprite = Sprites::FromTexture(tex, "mask");
    mask = &maskImage->object().AddComponent<Mask>();
    mask->showMaskGraphic = false;
    button = &ButtonAt("cover", &maskImage->object(), {800, 800}, {0, 0}, clicks);
    button->object().GetComponent<Image>()->color = Color(0, 1, 0);
  }
  static Vec2 Texel(int x, int y) { return {170.f + 50 * x + 25, 380.f + 50 * y + 25}; }
  Image* maskImage = nullptr;
  Mask* mask = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ShapedMask, ChildrenShowOnlyOverOpaqueTexelsAndTouchesFollowTheShape) {
  auto frame = RenderFrame();
  ASSERT_TRUE(frame);
  const std::vector<std::pair<int, int>> opaque = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {3, 1}, {0, 2}, {3, 2}};
  const std::vector<std::pair<int, int>> holes = {{3, 0}, {1, 1}, {1, 2}, {0, 3}, {2, 3}};
  for (auto [x, y] : opaque) {
    const Vec2 p = Texel(x, y);
    EXPECT_TRUE(uitest::Near(frame->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), 0, 255, 0))
        << x << "," << y;
  }
  for (auto [x, y] : holes) {
    const Vec2 p = Texel(x, y);
    EXPECT_TRUE(uitest::Near(frame->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), 0, 0, 0)) << x << "," << y;
  }
  EXPECT_TRUE(uitest::Near(frame->GetPixel(120, 480), 0, 0, 0)) << "outside the mask's rectangle";
  // Edges are exact: one pixel either side of the hole's left edge (x = 220).
  EXPECT_TRUE(uitest::Near(frame->GetPixel(219, 430), 0, 255, 0));
  EXPECT_TRUE(uitest::Near(frame->GetPixel(221, 430), 0, 0, 0));

  // Rows of equal runs share a rectangle: three for this shape, so the child is drawn three times.
  std::vector<Rect> rects;
  ASSERT_TRUE(mask->ShapeRects(rects));
  EXPECT_EQ(rects.size(), 3u);

  Tap(Texel(1, 1));
  EXPECT_EQ(clicks, 0) << "a hole takes no touch";
  Tap(Texel(2, 1));
  EXPECT_EQ(clicks, 1);

  // A new shape is read when the texture changes; a mask without a sprite is its rectangle.
  auto tex = std::const_pointer_cast<Texture2D>(maskImage->sprite->texture);
  tex->SetPixel(1, 1, Color(1, 1, 1, 1));
  tex->Apply();
  frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(
      uitest::Near(frame->GetPixel(static_cast<int>(Texel(1, 1).x), static_cast<int>(Texel(1, 1).y)), 0, 255, 0));
  maskImage->sprite = nullptr;
  EXPECT_FALSE(mask->ShapeRects(rects));
  frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(
      uitest::Near(frame->GetPixel(static_cast<int>(Texel(2, 3).x), static_cast<int>(Texel(2, 3).y)), 0, 255, 0));
}

// Draws only the glyph of '8', moved to the rectangle's centre: the hook replaces the whole mesh.
class OnlyEight : public Text {
 public:
  void ModifyMesh(std::vector<Vertex>& v) override {
    ASSERT_EQ(v.size(), 60u);
    std::vector<Vertex> eight(v.begin() + 48, v.begin() + 54);
    const float cx = (eight[0].position.x + eight[1].position.x) / 2,
                cy = (eight[0].position.y + eight[2].position.y) / 2;
    for (Vertex& e : eight) e.position = e.position - Vec2{cx, cy};
    v = eight;
  }
};

TEST_F(ShapedMask, TextGivesSixVerticesACharacterAndASubclassMayReplaceThem) {
  maskImage->object().SetActive(false);
  auto& rt = MakeRect("digits", nullptr, {1000, 200});
  auto& t = rt.object().AddComponent<Text>();
  t.text = "0123456789";
  t.fontSize = 60;
  t.color = Color(1, 1, 0);
  std::vector<Vertex> mesh;
  std::shared_ptr<Texture2D> atlas;
  ASSERT_TRUE(t.BuildGlyphMesh(mesh, atlas, 0.5f));
  ASSERT_EQ(mesh.size(), 60u);
  ASSERT_TRUE(atlas);
  for (int d = 0; d < 10; ++d) {
    const Vertex* q = &mesh[static_cast<std::size_t>(6 * d)];
    SCOPED_TRACE(d);
    EXPECT_EQ(q[0].position.y, q[1].position.y);  // upper left, upper right
    EXPECT_GT(q[1].position.x, q[0].position.x);
    EXPECT_LT(q[2].position.y, q[0].position.y);  // lower right
    EXPECT_EQ(q[2].position, q[3].position);
    EXPECT_EQ(q[5].position, q[0].position);
    EXPECT_EQ(q[0].color, Color(1, 1, 0));
    if (d > 0) {
      EXPECT_GT(q[0].position.x, mesh[static_cast<std::size_t>(6 * d - 6)].position.x) << "in character order";
    }
  }
  rt.object().SetActive(false);

  auto& holder = MakeRect("eight", nullptr, {400, 400}, {0, 0});
  auto& eight = holder.object().AddComponent<OnlyEight>();
  eight.text = "0123456789";
  eight.fontSize = 120;
  eight.drawAsGlyphs = true;
  auto frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(Renderer::drawCalls(), 1) << "one draw for the whole mesh";
  int lit = 0;
  for (int y = 440; y < 520; ++y)
    for (int x = 230; x < 310; ++x) lit += frame->GetPixel(x, y).r > 0.5f;
  EXPECT_GT(lit, 200) << "the 8 is drawn at the centre";
  EXPECT_LT(frame->GetPixel(100, 480).r, 0.1f) << "the other digits are not";
}

}  // namespace
