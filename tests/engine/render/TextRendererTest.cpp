/*
 * Renders text labels into a frame and reads the pixels back, checking where the glyphs land, how
 * large they are and what covers them. Each test places a red label through Label, renders, and
 * has Extent turn the reddish pixels into a box in world units, which is compared with the label's
 * position, height or bounds. A frame shows the scene as it was when rendered, so every change to
 * a label or sprite is followed by another Render before measuring.
 */
#include "EffectRenderFixture.hpp"
#include "engine/core/Paths.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextRenderer.hpp"

namespace fxtest {
namespace {

using engine::TextRenderer;
using engine::Vec2;

class TextRendererTest : public EffectRenderFixture {
 protected:
  void SetUp() override {
    EffectRenderFixture::SetUp();
    engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
  }
  void TearDown() override {
    engine::Fonts::Clear();
    EffectRenderFixture::TearDown();
  }
  // The box of the pixels that pass the test, in world units.
  struct Box {
    // Starts inside out, so the first matching pixel sets all four sides. With no match it stays
    // so, and the sides mean nothing while count is 0.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    int count = 0;
  };
  Box Extent(const engine::Texture2D& t, bool (*test)(engine::Color)) const {
    Box b;
    for (int x = 0; x < t.width(); ++x)
      for (int y = 0; y < t.height(); ++y)
        if (test(t.GetPixel(x, y))) {
          // Measured between pixel positions, not their outer edges: a match one pixel wide gives
          // a width of 0.
          const Vec2 w = camera->ScreenToWorldPoint({static_cast<float>(x), static_cast<float>(y)});
          b.x0 = std::min(b.x0, w.x);
          b.x1 = std::max(b.x1, w.x);
          b.y0 = std::min(b.y0, w.y);
          b.y1 = std::max(b.y1, w.y);
          ++b.count;
        }
    return b;
  }
  TextRenderer& Label(const std::string& text, Vec2 at, float height) {
    auto& o = engine::SceneObject::Create("Label");
    o.transform().SetPosition({at.x, at.y, 0});
    auto& label = o.AddComponent<TextRenderer>();
    label.text = text;
    label.height = height;
    label.color = engine::Color(1, 0, 0);
    return label;
  }
};

TEST_F(TextRendererTest, GlyphsAreCentredOnTheObjectAtTheirWorldHeightAndFollowItsScale) {
  TextRenderer& label = Label("88", {1.f, -1.f}, 2.f);
  auto frame = Render();
  ASSERT_TRUE(frame);
  Box b = Extent(*frame, Reddish);
  ASSERT_GT(b.count, 100);
  // Digits stand about three quarters of the font size tall, centred on the object.
  EXPECT_NEAR((b.x0 + b.x1) / 2, 1.f, 0.15f);
  EXPECT_NEAR((b.y0 + b.y1) / 2, -1.f, 0.3f);
  const float tall = b.y1 - b.y0;
  // Three quarters of the height 2 is 1.5, which these limits bracket.
  EXPECT_GT(tall, 1.2f);
  EXPECT_LT(tall, 2.1f);
  EXPECT_GT(b.x1 - b.x0, tall * 0.8f) << "two digits side by side";

  // The height field stays 2, so the growth, from about 1.5 to 2.25, comes from the transform
  // alone.
  label.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  frame = Render();
  ASSERT_TRUE(frame);
  Box scaled = Extent(*frame, Reddish);
  EXPECT_NEAR(scaled.y1 - scaled.y0, tall * 1.5f, 0.2f);
  EXPECT_NEAR((scaled.y0 + scaled.y1) / 2, -1.f, 0.4f);
}

// Its bounds are where it draws (the layout check's number-in-a-cell test reads them): every glyph
// pixel of a drawn line lies inside, and the box is no wider than the line drawn.
TEST_F(TextRendererTest, BoundsHoldTheDrawnLine) {
  TextRenderer& label = Label("124", {0.5f, 0.f}, 2.f);
  auto frame = Render();
  ASSERT_TRUE(frame);
  const Box b = Extent(*frame, Reddish);
  ASSERT_GT(b.count, 100);
  const engine::Rect box = label.bounds();
  const float pixel = 2.f / 40.f;  // the pixel grid's own step, in world units, and then some
  EXPECT_LE(box.x, b.x0 + pixel);
  EXPECT_GE(box.xMax(), b.x1 - pixel);
  EXPECT_LE(box.y, b.y0 + pixel);
  EXPECT_GE(box.yMax(), b.y1 - pixel);
  // Without this limit an oversized box would pass the four checks above; a line drawn 3 units
  // wide allows less than 3.9.
  EXPECT_LT(box.width, (b.x1 - b.x0) * 1.3f);
}

TEST_F(TextRendererTest, SortsWithSpritesAndDrawsNothingWhenEmptyOrClear) {
  auto& back = engine::SceneObject::Create("Back").AddComponent<engine::SpriteRenderer>();
  back.SetSprite("hub/coin");
  // Blue, so the sprite adds nothing to the reddish count.
  back.color = engine::Color(0, 0, 1);
  back.transform().SetLocalScale({20, 20, 1});
  back.sortingOrder = 1;
  TextRenderer& label = Label("5", {0, 0}, 3.f);
  label.sortingOrder = 2;
  auto frame = Render();
  ASSERT_TRUE(frame);
  EXPECT_GT(Extent(*frame, Reddish).count, 100) << "drawn over the sprite of a lower order";
  label.sortingOrder = 0;
  frame = Render();
  ASSERT_TRUE(frame);
  EXPECT_EQ(Extent(*frame, Reddish).count, 0) << "hidden under the sprite of a higher order";
  // The label is still at order 0, so with the sprite left active a count of 0 would prove nothing
  // about the empty text.
  back.object().SetActive(false);
  label.text.clear();
  frame = Render();
  ASSERT_TRUE(frame);
  EXPECT_EQ(Extent(*frame, Reddish).count, 0);
  // Text is put back so that only the zero alpha can keep the label from showing.
  label.text = "5";
  label.color.a = 0;
  frame = Render();
  ASSERT_TRUE(frame);
  EXPECT_EQ(Extent(*frame, Reddish).count, 0);
}

}  // namespace
}  // namespace fxtest
