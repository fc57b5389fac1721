// Interface rectangles under a canvas scaled from 1080 x 1920 onto a 540 x 960 screen.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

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

// What a world matrix is: the local matrices of the transform and each parent up to the canvas root
// (or the top), each parent's applied in turn; a position is the parent's world matrix applied to the
// local one, its depth the sum of the local depths. Asked here of each transform alone.
engine::Affine2 ComposedWorldMatrix(const engine::Transform& t) {
  engine::Affine2 m = t.localMatrix();
  if (t.rect() && t.rect()->isCanvasRoot()) return m;
  for (const engine::Transform* p = t.parent(); p; p = p->parent()) {
    m = p->localMatrix() * m;
    if (p->rect() && p->rect()->isCanvasRoot()) break;
  }
  return m;
}

bool Same(const engine::Affine2& x, const engine::Affine2& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Trees of rectangles and plain transforms, some deeper than a few levels: every transform's world
// matrix, position and corners are exactly what composing the local matrices gives, after each change.
TEST_F(RectTransformTest, WorldMatricesAreTheLocalMatricesComposedAtEveryDepthAndAfterEveryChange) {
  SceneObject& world = SceneObject::Create("World");  // a plain tree holding a canvas of its own
  world.transform().SetLocalPosition({3, -2, 1});
  world.transform().SetLocalScale(Vec3{2, 2, 1});
  SceneObject& inner = SceneObject::Create("Inner", world);
  inner.AddComponent<Canvas>();
  std::vector<SceneObject*> all{&world, &inner};
  // A chain under each canvas of alternating kinds: stretched with offsets, anchored to a corner and
  // turned, scaled, a plain transform between rectangles; deeper than any chain a screen has.
  for (SceneObject* top : {canvas, &inner}) {
    SceneObject* parent = top;
    for (int i = 0; i < 40; ++i) {
      SceneObject& o = SceneObject::Create("Level" + std::to_string(i), *parent);
      if (i % 7 == 5) {
        o.transform().SetLocalPosition({1.5f * static_cast<float>(i), -2.f, 0.25f});
      } else {
        auto& rt = o.AddComponent<RectTransform>();
        rt.z = 0.5f;
        if (i % 3 == 0) {
          rt.Stretch(4.f + static_cast<float>(i), 3, 7, 1.f + static_cast<float>(i) / 4);
        } else {
          rt.SetAnchors({0.1f * static_cast<float>(i % 4), 0.2f}, {0.9f, 0.3f + 0.1f * static_cast<float>(i % 5)});
          rt.pivot = {0.25f, 0.75f};
          rt.anchoredPosition = {static_cast<float>(i) * 1.25f, -static_cast<float>(i)};
          rt.sizeDelta = {-6.f, 10.f};
        }
        if (i % 4 == 1) o.transform().SetLocalRotation(7.5f * static_cast<float>(i));
        if (i % 5 == 2) o.transform().SetLocalScale(Vec3{1.05f, 0.97f, 1});
      }
      all.push_back(&o);
      parent = &o;
    }
  }
  auto checkAll = [&](const char* after) {
    SCOPED_TRACE(after);
    for (SceneObject* o : all) {
      const engine::Transform& t = o->transform();
      const engine::Affine2 want = ComposedWorldMatrix(t);
      ASSERT_TRUE(Same(t.worldMatrix(), want)) << o->name();
      const Vec3 lp = t.localPosition();
      if (t.parent() && !(t.rect() && t.rect()->isCanvasRoot())) {
        const Vec2 w = ComposedWorldMatrix(*t.parent()).Apply({lp.x, lp.y});
        float z = lp.z;
        for (const engine::Transform* p = t.parent(); p; p = p->parent()) {
          z += p->localPosition().z;
          if (p->rect() && p->rect()->isCanvasRoot()) break;
        }
        const Vec3 pos = t.position();
        ASSERT_TRUE(pos.x == w.x && pos.y == w.y) << o->name();
        ASSERT_NEAR(pos.z, z, 1e-4f) << o->name();
      }
      if (const RectTransform* rt = t.rect()) {
        const Rect r = rt->rect();
        ASSERT_TRUE(rt->GetWorldCorners()[2].x == want.Apply({r.xMax(), r.yMax()}).x) << o->name();
      }
    }
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"building", [] {}},
      {"moving a parent high up",
       [&] {
         all[4]->transform().SetLocalPosition({12, 30, 0});
       }},
      {"changing an anchor high up",
       [&] {
         all[3]->GetComponent<RectTransform>()->anchorMax = {0.6f, 0.95f};
       }},
      {"resizing a rectangle",
       [&] {
         all[10]->GetComponent<RectTransform>()->sizeDelta = {40, -3};
       }},
      {"turning the plain parent", [&] { world.transform().SetLocalRotation(30); }},
      {"re-parenting a chain under the other canvas", [&] { all[20]->transform().SetParent(&all[50]->transform()); }},
      {"a new screen size",
       [&] {
         Screen::SetSize(720, 1280);
         canvas->GetComponent<Canvas>()->Refresh();
       }},
  };
  for (const Change& c : changes) {
    c.apply();
    checkAll(c.what);
  }
}

}  // namespace
