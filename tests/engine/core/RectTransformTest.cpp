// Interface rectangles under a canvas scaled from 1080 x 1920 onto a 540 x 960 screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/engine/core/CoreFixture.hpp"

namespace {

using engine::Canvas;
using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Screen;
using engine::Vec2;
using engine::Vec3;

constexpr float kEps = 1e-3f;

void ExpectRectNear(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, kEps);
  EXPECT_NEAR(got.y, want.y, kEps);
  EXPECT_NEAR(got.width, want.width, kEps);
  EXPECT_NEAR(got.height, want.height, kEps);
}

class RectTransformTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Screen::SetSize(540, 960);
    canvas = &SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  RectTransform& AddRect(const char* name, SceneObject& parent) {
    return SceneObject::Create(name, parent).AddComponent<RectTransform>();
  }
  SceneObject* canvas = nullptr;
};

TEST_F(RectTransformTest, CanvasRootCoversTheScreenInReferenceUnits) {
  RectTransform& root = canvas->GetComponent<Canvas>()->rectTransform();
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);
  EXPECT_EQ(root.size(), (Vec2{1080, 1920}));
  ExpectRectNear(root.ScreenRect(), {0, 0, 540, 960});
}

TEST_F(RectTransformTest, TopLeftAnchoredChildSitsAtTheExpectedPixels) {
  RectTransform& rt = AddRect("Badge", *canvas);
  rt.SetAnchors({0, 1}, {0, 1});
  rt.pivot = {0, 1};
  rt.anchoredPosition = {20, -20};
  rt.sizeDelta = {200, 100};
  // 20 reference units are 10 pixels; y grows upwards from the bottom of the screen.
  ExpectRectNear(rt.ScreenRect(), {10, 900, 100, 50});
  EXPECT_TRUE(rt.ContainsScreenPoint({11, 949}));
  EXPECT_FALSE(rt.ContainsScreenPoint({9, 949}));
  EXPECT_FALSE(rt.ContainsScreenPoint({11, 951}));
}

struct StretchCase {
  Vec2 pivot;
};
void PrintTo(const StretchCase& c, std::ostream* os) { *os << "pivot " << c.pivot.x << "," << c.pivot.y; }
class StretchTest : public RectTransformTest, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(StretchTest, StretchedChildFillsItsParentLessItsMargins) {
  RectTransform& panel = AddRect("Panel", *canvas);
  panel.pivot = {0.25f, 0.75f};
  panel.anchoredPosition = {-100, 60};
  panel.sizeDelta = {600, 400};
  const Rect parent = panel.ScreenRect();

  RectTransform& fill = AddRect("Fill", panel.object());
  fill.pivot = GetParam().pivot;
  engine::StretchFull(fill);
  ExpectRectNear(fill.ScreenRect(), parent);

  fill.Stretch(10, 20, 30, 40);  // left, bottom, right, top in reference units: half as many pixels
  ExpectRectNear(fill.ScreenRect(), {parent.x + 5, parent.y + 10, parent.width - 20, parent.height - 30});
  EXPECT_EQ(fill.size(), (Vec2{560, 340}));
}

INSTANTIATE_TEST_SUITE_P(Pivots, StretchTest,
                         ::testing::Values(StretchCase{{0, 0}}, StretchCase{{0.5f, 0.5f}}, StretchCase{{1, 1}},
                                           StretchCase{{0.3f, 0.8f}}));

TEST_F(RectTransformTest, AnchoredPositionAndLocalPositionAreTwoViewsOfOnePlace) {
  RectTransform& panel = AddRect("Panel", *canvas);
  panel.pivot = {0, 0};
  panel.sizeDelta = {400, 200};  // its own rectangle spans (0, 0) to (400, 200) around its pivot
  RectTransform& rt = AddRect("Item", panel.object());
  engine::Transform& t = rt.transform();

  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.anchoredPosition = {13, -7};
  EXPECT_EQ(t.localPosition(), (Vec3{213, 93, 0}));
  rt.SetAnchors({1, 0}, {1, 0});
  EXPECT_EQ(t.localPosition(), (Vec3{413, -7, 0}));

  t.SetLocalPosition({50, 60, 2});
  EXPECT_EQ(rt.anchoredPosition, (Vec2{-350, 60}));
  EXPECT_EQ(t.localPosition(), (Vec3{50, 60, 2}));

  // The world position of an interface object is in screen pixels.
  t.SetPosition({270, 480, 0});
  Vec3 p = t.position();
  EXPECT_NEAR(p.x, 270, kEps);
  EXPECT_NEAR(p.y, 480, kEps);
  rt.sizeDelta = {20, 20};
  rt.pivot = {0.5f, 0.5f};
  t.SetPosition({270, 480, 0});
  ExpectRectNear(rt.ScreenRect(), {265, 475, 10, 10});
}

TEST_F(RectTransformTest, ObjectPlacedBeforeItGetsARectangleKeepsItsPlace) {
  SceneObject& o = SceneObject::Create("Late", *canvas);
  o.transform().SetLocalPosition({30, 40, 0});
  RectTransform& rt = o.AddComponent<RectTransform>();
  EXPECT_EQ(o.transform().localPosition(), (Vec3{30, 40, 0}));
  EXPECT_EQ(rt.anchoredPosition, (Vec2{30, 40}));
}

// Effects are spawned at a screen point under the canvas, whatever the template's anchors are.
TEST_F(RectTransformTest, InstantiatedAtAScreenPointLandsThere) {
  engine::Templates::Register("UI/Coin", [](SceneObject& root) {
    RectTransform& rt = root.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.sizeDelta = {40, 40};
  });
  SceneObject* coin = engine::Instantiate(engine::Resources::Load("UI/Coin"), {100, 200, 0}, 0, &canvas->transform());
  ASSERT_NE(coin, nullptr);
  RectTransform& rt = *coin->GetComponent<RectTransform>();
  ExpectRectNear(rt.ScreenRect(), {90, 190, 20, 20});
  EXPECT_NEAR(rt.anchoredPosition.x, 200, kEps);
  EXPECT_NEAR(rt.anchoredPosition.y, 400, kEps);
}

TEST_F(RectTransformTest, RefreshAfterAScreenResizeRescalesTheCanvas) {
  RectTransform& rt = AddRect("Badge", *canvas);
  rt.SetAnchors({0, 1}, {0, 1});
  rt.pivot = {0, 1};
  rt.anchoredPosition = {20, -20};
  rt.sizeDelta = {200, 100};
  Screen::SetSize(1080, 1920);
  canvas->GetComponent<Canvas>()->Refresh();
  ExpectRectNear(rt.ScreenRect(), {20, 1800, 200, 100});
}

}  // namespace
