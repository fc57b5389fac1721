// The picture's view: the numbers of one cell as quads (two digits centred together), the swatch text
// colour either side of its threshold, the thumbnail cache (the 51st key, most recent use, an
// eviction that keeps a texture still shown), and through the whole app the grid lines, the window
// of numbered cells when panned, the fades while zooming and the magnifier over a painting finger.
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/app/FrameLoop.hpp"
#include "engine/core/Paths.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/pixel/ColorNumbersText.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/PictureScrollArea.hpp"
#include "games/pixel/TextureController.hpp"
#include "games/pixel/ZoomBtn.hpp"
#include "hub/services/UiKit.hpp"
#include "tests/support/SoftwareFrame.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace Quorvale::PixelArt {
namespace {

using engine::Vec2;
using engine::Vertex;

// Templates of the ten digits: digit d is 2(d + 1) wide and 10 high, at x = 100 d, with its own uv.
std::vector<Vertex> Templates() {
  std::vector<Vertex> t;
  for (int d = 0; d < 10; ++d) {
    const float l = 100.f * d, r = l + 2.f * (d + 1), top = 5, bottom = -5;
    const Vec2 c[6] = {{l, top}, {r, top}, {r, bottom}, {r, bottom}, {l, bottom}, {l, top}};
    for (int i = 0; i < 6; ++i) t.push_back({c[i], {0.1f * d, 0.01f * i}, engine::Color(1, 1, 1, 1)});
  }
  return t;
}

TEST(NumberQuads, TenIsTwoDigitsCentredTogetherWithTheirGap) {
  std::vector<Vertex> out;
  // Digit 1: half width 2; digit 0: half width 1; a gap of 4; centre (100, 50).
  ColorNumbersText::AddNumberQuads(Templates(), ColorNumbersText::GetDigits(10), 100, 50, 4, out);
  ASSERT_EQ(out.size(), 12u);
  // Laid out '1' at [100, 104] and '0' at [104, 106]; with T = 2 + 1 + 4 / 2 = 5 they move by −5 and 4 − 5.
  EXPECT_FLOAT_EQ(out[0].position.x, 95);
  EXPECT_FLOAT_EQ(out[1].position.x, 99);
  EXPECT_FLOAT_EQ(out[6].position.x, 103);
  EXPECT_FLOAT_EQ(out[7].position.x, 105);
  EXPECT_FLOAT_EQ(out[7].position.x - out[6].position.x, 2);
  EXPECT_FLOAT_EQ(out[6].position.x - out[1].position.x, 4) << "the letter spacing between them";
  EXPECT_FLOAT_EQ((out[0].position.x + out[7].position.x) / 2, 100) << "centred on the cell";
  EXPECT_FLOAT_EQ(out[0].position.y, 55);
  EXPECT_FLOAT_EQ(out[2].position.y, 45);
  EXPECT_EQ(out[0].uv, Vec2(0.1f, 0.f)) << "the template's own uv and colour";
  EXPECT_EQ(out[6].uv, Vec2(0.f, 0.f));
  // One digit sits centred as laid out, the letter spacing plays no part; nothing for 0 and below.
  out.clear();
  ColorNumbersText::AddNumberQuads(Templates(), ColorNumbersText::GetDigits(7), 10, 0, 4, out);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_FLOAT_EQ(out[0].position.x, 2);
  EXPECT_FLOAT_EQ(out[1].position.x, 18);
  out.clear();
  ColorNumbersText::AddNumberQuads(Templates(), ColorNumbersText::GetDigits(0), 10, 0, 4, out);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_FLOAT_EQ(out[0].color.a, 0.f) << "six empty vertices";
  EXPECT_TRUE(ColorNumbersText::GetDigits(-3).empty());
  EXPECT_EQ(ColorNumbersText::GetDigits(305), (std::vector<int>{5, 0, 3}));
}

TEST(SwatchText, LightOnDarkSwatchesDarkOnLightOnes) {
  struct Case {
    Rgb swatch;
    bool light;
  };
  for (Case c : {Case{{0, 0, 0}, true}, Case{{0.6f, 0.6f, 0.6f}, true}, Case{{0.7f, 0.7f, 0.7f}, false},
                 Case{{1, 1, 1}, false}, Case{{0.1f, 0.2f, 0.8f}, true}, Case{{0.9f, 0.9f, 0.9f}, false}})
    EXPECT_EQ(LightSwatchText(c.swatch), c.light) << c.swatch.r << "," << c.swatch.g << "," << c.swatch.b;
}

class PictureView : public hubtest::WholeAppFixture {
 protected:
  void TearDown() override {
    WholeAppFixture::TearDown();
    engine::StaticResets::RunAll();
  }
  GameController& Enter() {
    BootToMenu();
    Tap("Paint");
    Seconds(5.5f);
    EXPECT_TRUE(GameController::Exists());
    // The first picture of the library, opened from its list item.
    Tap("item_" + GameController::Instance()->CategoryInfos[0].PictureInfos[0]->Id());
    Seconds(0.5f);
    return *GameController::Instance();
  }
};

TEST_F(PictureView, TheCacheKeepsFiftyAndAnEvictionKeepsATextureStillShown) {
  GameController& gc = Enter();
  ASSERT_TRUE(TextureController::Exists());
  TextureController& tc = *TextureController::Instance();
  ASSERT_GE(gc.PictureInfos.size(), 53u);
  std::vector<PictureInformation*> p(gc.PictureInfos.begin(), gc.PictureInfos.end());
  std::shared_ptr<engine::Texture2D> shown = tc.LoadGrayscale(*p[0], 1);
  ASSERT_TRUE(shown);
  for (int i = 1; i < 50; ++i) tc.LoadGrayscale(*p[static_cast<size_t>(i)], 1);
  EXPECT_EQ(tc.cachedIds.size(), 50u);
  EXPECT_EQ(tc.LoadGrayscale(*p[0], 1), shown) << "a hit, and now the most recent";
  tc.LoadGrayscale(*p[50], 1);  // the 51st key: the least recent (p[1]) goes
  EXPECT_EQ(tc.cachedIds.size(), 50u);
  EXPECT_EQ(tc.textureCache.count(p[1]->Id()), 0u);
  EXPECT_EQ(tc.textureCache.count(p[0]->Id()), 1u);
  tc.maxCachedTextures = 1;
  tc.LoadCompletedTexture(*p[51]);
  EXPECT_EQ(tc.cachedIds, (std::vector<std::string>{p[51]->Id() + "_completed"}));
  // The evicted thumbnail lives on where it is shown, pixels and all.
  EXPECT_EQ(shown->width(), p[0]->XCells());
  EXPECT_GT(shown->GetPixel(0, 0).a + shown->GetPixel(p[0]->XCells() / 2, p[0]->YCells() / 2).a, 0.f);
  // A coloured cell rebuilds the thumbnail once.
  tc.maxCachedTextures = 50;
  auto first = tc.LoadGrayscale(*p[52], 1);
  p[52]->reloadGrayscale = true;
  auto rebuilt = tc.LoadGrayscale(*p[52], 1);
  EXPECT_NE(first, rebuilt);
  EXPECT_EQ(tc.LoadGrayscale(*p[52], 1), rebuilt);
}

TEST_F(PictureView, GridNumbersFadesAndTheMagnifierFollowTheView) {
  GameController& gc = Enter();
  PictureInformation& pic = *gc.ActivePictureInfo;
  const int w = pic.XCells(), h = pic.YCells();
  EXPECT_EQ(gc.gridLineCount(), (w + 1) + (h + 1));
  // At the opening zoom: grey opaque, grid hidden; at full zoom the other way round.
  EXPECT_FLOAT_EQ(gc.grayscaleImage->color.a, 1.f);
  EXPECT_FLOAT_EQ(gc.gridLineContainer->alpha, 0.f);
  PictureScrollArea& area = *gc.pictureScrollArea;
  const auto ac = area.RectT().GetWorldCorners();
  const Vec2 centre{(ac[0].x + ac[2].x) / 2, (ac[0].y + ac[2].y) / 2};
  gc.ZoomAt(centre, 100.f);
  EXPECT_FLOAT_EQ(area.CurrentZoom().x, gc.MaxZoom);
  EXPECT_FLOAT_EQ(gc.grayscaleImage->color.a, 0.f);

  // Panned as far left as it goes: the columns left of the view show no numbers; the first column
  // with numbers is at least partly in view, the one before it is not.
  gc.pictureContainer->anchoredPosition.x = -1e5f;
  area.KeepInScrollArea();
  gc.UpdateNumbers();
  const auto pc = gc.pictureContentArea->GetWorldCorners();
  const float cell = (pc[2].x - pc[0].x) / static_cast<float>(w);
  const int startX = gc.colorNumbersText->StartX;
  EXPECT_GT(startX, 0);
  EXPECT_GT(pc[0].x + cell * static_cast<float>(startX + 1), ac[0].x);
  EXPECT_LE(pc[0].x + cell * static_cast<float>(startX), ac[0].x + 1e-3f);
  EXPECT_EQ(gc.colorNumbersText->EndX, w - 1);

  // A finger resting on a cell paints by dragging: the magnifier shows 100 units above it with the
  // touched point at its centre, and hides when the finger lifts.
  int cx = -1, cy = -1;
  for (int x = w - 1; x >= w - 4 && cx < 0; --x)
    for (int y = h / 2 - 2; y <= h / 2 + 2; ++y)
      if (pic.NumberAt(x, y) >= 0) {
        cx = x;
        cy = y;
        break;
      }
  ASSERT_GE(cx, 0) << "a numbered cell near the right edge";
  gc.SelectColor(pic.NumberAt(cx, cy));
  const Vec2 finger{pc[0].x + cell * (static_cast<float>(cx) + 0.5f), pc[0].y + cell * (static_cast<float>(cy) + 0.5f)};
  engine::Input::InjectPress(finger);
  Seconds(1.1f);
  ASSERT_NE(gc.magnifyingGlass, nullptr);
  EXPECT_TRUE(gc.magnifyingGlass->object().activeSelf());
  EXPECT_TRUE(pic.IsPainted(cx, cy));
  Vec2 fingerLocal, glassAt;
  ASSERT_TRUE(gc.pictureContentArea->ScreenPointToLocalPoint(finger, fingerLocal));
  ASSERT_TRUE(gc.magnifyingGlass->transform().parent()->rect()->ScreenPointToLocalPoint(finger, glassAt));
  EXPECT_NEAR(gc.magnifyingGlass->anchoredPosition.y, glassAt.y + gc.magnifyingGlassYOffset, 1e-2);
  EXPECT_NEAR(gc.magnifyingPictureContent->anchoredPosition.x, -fingerLocal.x, 1e-2);
  EXPECT_LE(gc.magnifyingColorNumbersText->StartX, cx);
  EXPECT_GE(gc.magnifyingColorNumbersText->EndX, cx);
  EXPECT_LE(gc.magnifyingColorNumbersText->StartY, cy);
  EXPECT_GE(gc.magnifyingColorNumbersText->EndY, cy);
  engine::Input::InjectRelease(finger);
  Frames(2);
  EXPECT_FALSE(gc.magnifyingGlass->object().activeSelf());
}

// Through the retained renderer, as headless runs and software windows draw: at the opening zoom,
// where the numbers show and at full zoom, the frame after a cell is painted draws again that cell and
// the count above the board, not the board (which is half the screen).
TEST_F(PictureView, APaintedCellDrawsAgainOnlyItsOwnPlaceAtEveryZoom) {
  GameController& gc = Enter();
  ASSERT_TRUE(hubtest::SoftwareFrame::Bind());
  auto drawnFrames = [](int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::Frame(hubtest::kDt, true);
  };
  PictureInformation& pic = *gc.ActivePictureInfo;
  const auto ac = gc.pictureScrollArea->RectT().GetWorldCorners();
  const Vec2 centre{(ac[0].x + ac[2].x) / 2, (ac[0].y + ac[2].y) / 2};
  const double screen = 540.0 * 960.0;
  // Zoom factors from the one before: opening, numbers just readable, full.
  for (float factor : {1.f, gc.minCellSizeForNumbers * 1.25f / gc.CellOnScreen(), 100.f}) {
    gc.ZoomAt(centre, factor);
    drawnFrames(40);
    SCOPED_TRACE("cells of " + std::to_string(gc.CellOnScreen()) + " units");
    // A numbered cell still to paint, nearest the view's centre.
    int cx = -1, cy = -1;
    ASSERT_TRUE(gc.CellFromScreen(centre, cx, cy));
    bool found = false;
    for (int r = 0; r < 8 && !found; ++r)
      for (int y = cy - r; y <= cy + r && !found; ++y)
        for (int x = cx - r; x <= cx + r && !found; ++x)
          if (pic.InGrid(x, y) && pic.NumberAt(x, y) >= 0 && !pic.IsPainted(x, y)) {
            cx = x, cy = y;
            found = true;
          }
    ASSERT_TRUE(found);
    gc.SelectColor(pic.NumberAt(cx, cy));
    drawnFrames(30);
    ASSERT_TRUE(gc.ColorCell(cx, cy, pic.NumberAt(cx, cy), false));
    drawnFrames(1);
    const auto pc = gc.pictureContentArea->GetWorldCorners();
    const double cell = (pc[2].x - pc[0].x) / pic.XCells();
    const long long drawn = engine::Renderer::lastDrawnArea();
    EXPECT_GE(static_cast<double>(drawn), std::min(cell * cell, 0.5 * screen) * 0.9) << "the cell is drawn";
    // The cell with a pixel about it, and the count and bar above the board.
    EXPECT_LE(static_cast<double>(drawn), (cell + 4) * (cell + 4) + 0.03 * screen);
  }
  hubtest::SoftwareFrame::Unbind();
}

// Panned where the numbers show, the numbers' picture is kept and laid again at each step: the frame
// after the pan shows the same pixels as numbers made afresh for that place.
TEST_F(PictureView, PannedNumbersShowAsNumbersMadeAfresh) {
  GameController& gc = Enter();
  ASSERT_TRUE(hubtest::SoftwareFrame::Bind());
  auto drawnFrames = [](int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::Frame(hubtest::kDt, true);
  };
  const auto ac = gc.pictureScrollArea->RectT().GetWorldCorners();
  const Vec2 centre{(ac[0].x + ac[2].x) / 2, (ac[0].y + ac[2].y) / 2};
  // As the painted cell's test zooms: once the opening has settled.
  gc.ZoomAt(centre, 1.f);
  drawnFrames(40);
  // Far enough in that the board (20 x 20 cells) reaches past the view, with a few hundred numbers.
  gc.ZoomAt(centre, gc.minCellSizeForNumbers * 1.8f / gc.CellOnScreen());
  drawnFrames(40);
  // Held and moved by part of a pixel more than a few pixels each frame, never let go.
  const Vec2 from = gc.pictureContentArea->GetWorldCorners()[0];
  Vec2 finger = centre;
  engine::Input::InjectPress(finger);
  drawnFrames(1);
  for (int i = 0; i < 12; ++i) {
    finger = finger + Vec2{-5.3f, 4.6f};
    engine::Input::InjectMove(finger);
    drawnFrames(1);
  }
  const Vec2 to = gc.pictureContentArea->GetWorldCorners()[0];
  EXPECT_GT(std::fabs(to.x - from.x), 30.f) << "the board moved with the finger";
  const std::vector<std::uint32_t> panned = engine::Renderer::ReadPixels()->pixels();
  ColorNumbersText& kept = *gc.colorNumbersText;
  ASSERT_GE(kept.EndX - kept.StartX, 10) << "many numbers in view";
  // The same numbers from a text of their own, drawn instead of the kept one.
  engine::SceneObject& o = engine::SceneObject::Create("numbers_afresh", kept.transform().parent()->object());
  auto& rt = o.AddComponent<engine::RectTransform>();
  const auto* keptRt = kept.object().GetComponent<engine::RectTransform>();
  rt.anchorMin = keptRt->anchorMin, rt.anchorMax = keptRt->anchorMax, rt.pivot = keptRt->pivot;
  rt.sizeDelta = keptRt->sizeDelta;
  rt.anchoredPosition = keptRt->anchoredPosition;
  auto& afresh = o.AddComponent<ColorNumbersText>();
  afresh.fontSize = kept.fontSize;
  afresh.color = kept.color;
  afresh.LetterSpacing = kept.LetterSpacing;
  afresh.PictureInfo = kept.PictureInfo;
  afresh.StartX = kept.StartX, afresh.StartY = kept.StartY, afresh.EndX = kept.EndX, afresh.EndY = kept.EndY;
  afresh.CellSize = kept.CellSize;
  kept.enabled = false;
  drawnFrames(1);
  const std::vector<std::uint32_t> made = engine::Renderer::ReadPixels()->pixels();
  ASSERT_EQ(panned.size(), made.size());
  int differ = 0;
  for (std::size_t i = 0; i < panned.size(); ++i) differ += panned[i] != made[i];
  EXPECT_EQ(differ, 0);
  kept.enabled = true;
  engine::Input::InjectRelease(finger);
  hubtest::SoftwareFrame::Unbind();
}

TEST_F(PictureView, ACompletedColoursMarkPopsOnce) {
  GameController& gc = Enter();
  PictureInformation& pic = *gc.ActivePictureInfo;
  // The colour with the fewest cells, painted through the controller cell by cell.
  const int colours = static_cast<int>(pic.File().colors.size());
  int colour = 0;
  for (int c = 1; c < colours; ++c)
    if (pic.ColorsLeft()[static_cast<size_t>(c)] < pic.ColorsLeft()[static_cast<size_t>(colour)]) colour = c;
  engine::SceneObject* check = Find("Color" + std::to_string(colour) + "/Check");
  ASSERT_EQ(check, nullptr) << "hidden while the colour is not done";
  gc.SelectColor(colour);
  // All its cells but the last through the controller, the last through a tap.
  int lx = -1, ly = -1;
  for (int y = 0; y < pic.YCells(); ++y)
    for (int x = 0; x < pic.XCells(); ++x)
      if (pic.NumberAt(x, y) == colour) {
        if (lx >= 0) gc.ColorCell(lx, ly, colour, false);
        lx = x;
        ly = y;
      }
  const auto pc = gc.pictureContentArea->GetWorldCorners();
  const float cw = (pc[2].x - pc[0].x) / static_cast<float>(pic.XCells());
  const float ch = (pc[2].y - pc[0].y) / static_cast<float>(pic.YCells());
  const Vec2 last{pc[0].x + cw * (static_cast<float>(lx) + 0.5f), pc[0].y + ch * (static_cast<float>(ly) + 0.5f)};
  gc.ColorPixel(last);
  ASSERT_TRUE(pic.IsColorComplete(colour));
  check = Find("Color" + std::to_string(colour) + "/Check");
  ASSERT_NE(check, nullptr);
  EXPECT_LT(check->transform().localScale().x, 0.5f) << "the pop starts small";
  Seconds(1);
  EXPECT_FLOAT_EQ(check->transform().localScale().x, 1.f);
  gc.SelectColor(colour);
  gc.ColorPixel(last);  // painted already: the marks are refreshed, nothing else
  Frames(1);
  EXPECT_FLOAT_EQ(check->transform().localScale().x, 1.f) << "a second refresh does not pop it again";
}

TEST_F(PictureView, TheZoomButtonZoomsInToWhereTheNumbersShowAndBackOut) {
  GameController& gc = Enter();
  // The colouring screen's own button.
  engine::SceneObject* button = Find("ZoomButton");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->GetComponent<ZoomBtn>(), nullptr);
  auto& zoom = *button->GetComponent<ZoomBtn>();
  ASSERT_NE(zoom.zoomImage, nullptr);  // the icon on the button
  engine::Image& img = *zoom.zoomImage;
  ASSERT_NE(gc.colorNumbersText, nullptr);
  ASSERT_GT(gc.MaxZoom, 1.f);
  EXPECT_LE(gc.CellOnScreen(), gc.minCellSizeForNumbers) << "the whole picture shows no numbers";
  EXPECT_FLOAT_EQ(gc.colorNumbersText->color.a, 0.f);
  ASSERT_NE(img.sprite, nullptr);
  EXPECT_EQ(img.sprite->path, zoom.ZoomIn);
  const auto area = gc.pictureScrollArea->RectT().ScreenRect();

  Tap("ZoomButton");
  Frames(1);
  EXPECT_TRUE(zoom.isZoomed);
  EXPECT_EQ(img.sprite->path, zoom.ZoomOut);
  EXPECT_GT(gc.pictureScrollArea->CurrentZoom().x, 1.f);
  EXPECT_FLOAT_EQ(gc.colorNumbersText->color.a, 1.f) << "the numbers show in full";
  // In about the view's centre: the picture still fills the view.
  const auto pc = gc.pictureContentArea->GetWorldCorners();
  EXPECT_LE(pc[0].x, area.x + 1);
  EXPECT_GE(pc[2].x, area.xMax() - 1);

  Tap("ZoomButton");
  Frames(1);
  EXPECT_FALSE(zoom.isZoomed);
  EXPECT_EQ(img.sprite->path, zoom.ZoomIn);
  EXPECT_FLOAT_EQ(gc.pictureScrollArea->CurrentZoom().x, 1.f) << "back out to the whole picture";
  EXPECT_FLOAT_EQ(gc.colorNumbersText->color.a, 0.f);

  // Zoomed closer by hand first: the button goes no further out on its way in.
  gc.ZoomAt(area.center(), 100.f);
  Frames(1);
  ASSERT_FLOAT_EQ(gc.pictureScrollArea->CurrentZoom().x, gc.MaxZoom);
  Tap("ZoomButton");
  Frames(1);
  EXPECT_FLOAT_EQ(gc.pictureScrollArea->CurrentZoom().x, gc.MaxZoom);
}

}  // namespace
}  // namespace Quorvale::PixelArt
