// Images drawn off-screen and read back: fill amounts, alpha hit tests and masks.
#include <vector>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Mask.hpp"
#include "tests/engine/ui/UiFixture.hpp"

using namespace engine;

namespace {

// A red image 400 × 400 units in the middle of a black screen: pixels x 170..370, y 380..580.
constexpr Vec2 kLowerLeft{220, 430}, kLowerRight{320, 430}, kUpperLeft{220, 530}, kUpperRight{320, 530};
// Each point tells a right fill from a likely wrong one. A bottom quarter covers y 380..430, so
// kBottom at 395 is in it, while kAboveBottom at 470 lies outside it yet still in the lower half,
// and would turn red if half were drawn.
constexpr Vec2 kLeft{195, 480}, kRight{345, 480}, kBottom{270, 395}, kAboveBottom{270, 470}, kTop{270, 565},
    kBelowTop{270, 490}, kOutside{100, 100};
// Two pixels inside each corner: a radial fill must reach the corners, not cut them off.
constexpr Vec2 kCornerLL{172, 382}, kCornerLR{367, 382}, kCornerUL{172, 577}, kCornerUR{367, 577};

// The meaning of origin depends on the method: 0 and 1 are left and right for Horizontal, bottom
// and top for Vertical; for Radial360, 0 is the bottom, 2 the top and 3 the left. Points in filled
// must come out red, points in empty black.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  std::vector<Vec2> filled, empty;
};

class ImageFill : public uitest::UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, DrawsTheFilledPartOnly) {
  const FillCase& c = GetParam();
  auto& img = Panel("bar", nullptr, {400, 400}, {0, 0}, Color(1, 0, 0));
  img.type = Image::Type::Filled;
  img.fillMethod = c.method;
  img.fillOrigin = c.origin;
  img.fillAmount = c.amount;
  img.fillClockwise = c.clockwise;
  EXPECT_FLOAT_EQ(img.fillAmountForDump(), c.amount);
  // The fill settings have to be in place before this call, as the pixels are read from the frame
  // it returns. A null frame ends the test here, before it is dereferenced.
  auto frame = RenderFrame();
  ASSERT_TRUE(frame);
  for (Vec2 p : c.filled)
    EXPECT_TRUE(uitest::Near(frame->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), 255, 0, 0))
        << p.x << "," << p.y;
  for (Vec2 p : c.empty)
    EXPECT_TRUE(uitest::Near(frame->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), 0, 0, 0))
        << p.x << "," << p.y;
}

using M = Image::FillMethod;
// Radial cases sweep round the image's centre at (270, 480). "Past two corners" turns 0.6 × 360 =
// 216 degrees clockwise from the top: it passes the right-hand corners at 45 and 135 degrees and
// the point (255, 400) at about 191, but stops short of kLowerLeft, which lies at 225.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFill,
    ::testing::Values(
        FillCase{"left half", M::Horizontal, 0, 0.5f, true, {kLeft}, {kRight, kOutside}},
        FillCase{"right half", M::Horizontal, 1, 0.5f, true, {kRight}, {kLeft}},
        FillCase{"bottom quarter", M::Vertical, 0, 0.25f, true, {kBottom}, {kAboveBottom, kTop}},
        FillCase{"top quarter", M::Vertical, 1, 0.25f, true, {kTop}, {kBelowTop, kBottom}},
        FillCase{"quarter turn from the bottom",
                 M::Radial360,
                 0,
                 0.25f,
                 true,
                 {kLowerLeft},
                 {kLowerRight, kUpperLeft, kUpperRight}},
        FillCase{"three quarters from the top, anticlockwise",
                 M::Radial360,
                 2,
                 0.75f,
                 false,
                 {kUpperLeft, kLowerLeft, kLowerRight},
                 {kUpperRight}},
        FillCase{
            "half from the left", M::Radial360, 3, 0.5f, true, {kUpperLeft, kUpperRight}, {kLowerLeft, kLowerRight}},
        FillCase{"full turn",
                 M::Radial360,
                 0,
                 1.f,
                 true,
                 {kLowerLeft, kLowerRight, kUpperLeft, kUpperRight, kCornerLL, kCornerLR, kCornerUL, kCornerUR},
                 {kOutside}},
        FillCase{"past two corners",
                 M::Radial360,
                 2,
                 0.6f,
                 true,
                 {kCornerUR, kCornerLR, {255, 400}},
                 {kCornerUL, kUpperLeft, kLowerLeft}},
        FillCase{"nothing", M::Radial360, 0, 0.f, true, {}, {kLowerLeft, kLowerRight, kUpperLeft, kUpperRight}},
        FillCase{"nothing, horizontal", M::Horizontal, 0, 0.f, true, {}, {kLeft, kRight}}),
    [](const auto& info) {
      // Test names may hold letters, digits and underscores, and must differ within the suite, so
      // "full turn" becomes "full_turn". The cast matters because isalnum is undefined for
      // negative char values.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

using ImageRender = uitest::UiFixture;

// A 4 × 4 sprite whose left half is transparent.
SpriteRef HalfTransparentSprite() {
  auto tex = std::make_shared<Texture2D>(4, 4);
  // Both halves are white and differ in alpha alone. Stretched over 200 pixels, a texel is 50
  // wide: kLeft, 25 pixels in, falls in column 0 and kRight, 175 pixels in, in column 3.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, x < 2 ? Color(1, 1, 1, 0) : Color(1, 1, 1, 1));
  tex->Apply();
  return Sprites::FromTexture(tex, "half");
}

TEST_F(ImageRender, AlphaThresholdLetsTouchesThroughTransparentPixels) {
  int below = 0, top = 0;
  // Both buttons fill the same rectangle, and the sprite's is created second, so it lies on top
  // and gets the touch unless its hit test refuses it.
  ButtonAt("below", nullptr, {400, 400}, {0, 0}, below);
  auto& img = *ButtonAt("sprite", nullptr, {400, 400}, {0, 0}, top).object().GetComponent<Image>();
  img.sprite = HalfTransparentSprite();
  EXPECT_TRUE(img.HitTest(kLeft)) << "without a threshold the whole rectangle counts";
  img.alphaHitTestMinimumThreshold = 0.5f;
  EXPECT_FALSE(img.HitTest(kLeft));
  EXPECT_TRUE(img.HitTest(kRight));
  EXPECT_FALSE(img.HitTest(kOutside));
  // The threshold is still 0.5 here: the first tap falls through to the button below, the second
  // stays on the sprite, so each counter ends at 1.
  Tap(kLeft);
  Tap(kRight);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(top, 1);
  auto frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(uitest::Near(frame->GetPixel(static_cast<int>(kRight.x), static_cast<int>(kRight.y)), 255, 255, 255));
}

TEST_F(ImageRender, MaskClipsChildrenAndMayHideItsOwnGraphic) {
  auto& maskImage = Panel("mask", nullptr, {400, 400}, {0, 0}, Color(0, 0, 1));
  auto& mask = maskImage.object().AddComponent<Mask>();
  // A wide green bar through the middle: 800 × 100 units, wider than the mask.
  Panel("bar", &maskImage.object(), {800, 100}, {0, 0}, Color(0, 1, 0));
  // In pixels the bar spans x 70..470 and y 455..505, the mask x 170..370. So (120, 480) is on the
  // bar but outside the mask, and (270, 400) is on the mask but below the bar.
  auto frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(uitest::Near(frame->GetPixel(270, 480), 0, 255, 0)) << "the bar inside the mask";
  EXPECT_TRUE(uitest::Near(frame->GetPixel(120, 480), 0, 0, 0)) << "the bar is cut at the mask's edge";
  EXPECT_TRUE(uitest::Near(frame->GetPixel(270, 400), 0, 0, 255)) << "the mask's graphic is shown";
  // Hiding the graphic must not stop the clipping: the blue goes, while the bar stays green inside
  // the mask and cut outside it.
  mask.showMaskGraphic = false;
  frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(uitest::Near(frame->GetPixel(270, 400), 0, 0, 0)) << "hidden";
  EXPECT_TRUE(uitest::Near(frame->GetPixel(270, 480), 0, 255, 0));
  EXPECT_TRUE(uitest::Near(frame->GetPixel(120, 480), 0, 0, 0));
  mask.enabled = false;
  frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(uitest::Near(frame->GetPixel(120, 480), 0, 255, 0)) << "no mask, no clipping";
}

TEST_F(ImageRender, CanvasGroupAlphaFadesWhatIsBelowIt) {
  auto& holder = MakeRect("holder", nullptr, {1080, 1920});
  auto& group = holder.object().AddComponent<CanvasGroup>();
  Panel("white", &holder.object(), {400, 400});
  // The alpha is set on the holder, not on the panel, so the grey shows that it reaches a child:
  // half of 255 over black is about 128.
  group.alpha = 0.5f;
  auto frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(uitest::Near(frame->GetPixel(270, 480), 128, 128, 128, 8));
  group.alpha = 0;
  frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(uitest::Near(frame->GetPixel(270, 480), 0, 0, 0, 2));
}

}  // namespace
