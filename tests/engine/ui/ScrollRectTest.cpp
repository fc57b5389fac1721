// Scroll views: dragging, inertia, edges, the wheel and the normalised position.
#include <cmath>
#include <vector>

#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "tests/engine/ui/UiFixture.hpp"

using namespace engine;

namespace {

// A vertical list: the viewport is 600 × 800 units in the middle (screen x 120..420, y 280..680) and the
// content hangs from its top edge, so scrolling down the list raises the content's anchored y.
class ScrollRects : public uitest::UiFixture {
 protected:
  void Build(float contentHeight, ScrollRect::MovementType movement) {
    auto& view = Panel("view", nullptr, {600, 800}, {0, 0}, Color(0.2f, 0.2f, 0.2f));
    view.object().AddComponent<RectMask2D>();
    scroll = &view.object().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = movement;
    content = &MakeRect("content", &view.object(), {0, contentHeight});
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    scroll->content = content;
    scroll->onValueChanged.AddListener([this](Vec2 p) { heard.push_back(p); });
    Step();
  }
  float y() const { return content->anchoredPosition.y; }
  // Flicks upward: `frames` moves of `pixels` each, one per frame, then lets go. Answers the content's
  // position just before the release.
  float Flick(float pixels, int frames, float fromY = 300) {
    Press({270, fromY});
    for (int i = 1; i <= frames; ++i) Move({270, fromY + pixels * static_cast<float>(i)});
    float before = y();
    Release({270, fromY + pixels * static_cast<float>(frames)});
    return before;
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<Vec2> heard;
};

TEST_F(ScrollRects, InertiaSlowsByTheDecelerationRatePerSecond) {
  Build(100000, ScrollRect::MovementType::Elastic);
  content->anchoredPosition.y = 50000;  // far from both ends
  Step();
  scroll->SetVelocity({0, 600});
  Step(60);
  EXPECT_NEAR(scroll->velocity().y, 600 * 0.135f, 0.5f) << "after one second";
  // Distance: the integral of 600 · 0.135^t over a second, (0.135 − 1) / ln 0.135 · 600 ≈ 259.
  EXPECT_NEAR(y() - 50000, 600 * (0.135f - 1) / std::log(0.135f), 6.f);
  Step(300);
  EXPECT_EQ(scroll->velocity().y, 0) << "below one unit per second it stops";
  float rest = y();
  Step(10);
  EXPECT_EQ(y(), rest);
}

TEST_F(ScrollRects, FlickCarriesOnAfterReleaseThenStops) {
  Build(100000, ScrollRect::MovementType::Clamped);
  float atRelease = Flick(30, 6);
  EXPECT_NEAR(atRelease, 2 * 30 * 5, 0.01f) << "the first move only crosses the drag threshold";
  EXPECT_GT(scroll->velocity().y, 0);
  float afterRelease = y();
  EXPECT_GT(afterRelease, atRelease) << "inertia";
  Step();
  EXPECT_GT(y(), afterRelease);
  Step(400);
  EXPECT_EQ(scroll->velocity().y, 0);
  EXPECT_GT(y(), atRelease + 100);
}

TEST_F(ScrollRects, ClampedContentNeverLeavesItsRange) {
  Build(1600, ScrollRect::MovementType::Clamped);  // 800 units of travel
  Press({270, 300});
  Move({270, 320});
  for (int i = 0; i < 12; ++i) {
    Move({270, 340.f + 30.f * static_cast<float>(i)});
    EXPECT_LE(y(), 800 + 1e-3f);
  }
  Release({270, 670});
  for (int i = 0; i < 300; ++i) {
    Step();
    ASSERT_LE(y(), 800 + 1e-3f) << "frame " << i;
  }
  EXPECT_NEAR(y(), 800, 1e-3f);
  EXPECT_EQ(scroll->velocity().y, 0);
  // Dragging down at the top does not move it past the top either.
  content->anchoredPosition.y = 0;
  Drag({270, 600}, {270, 400}, 5);
  EXPECT_EQ(y(), 0);
}

TEST_F(ScrollRects, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
  Build(2400, ScrollRect::MovementType::Elastic);
  Drag({270, 520}, {270, 400}, 6, false);  // 100 pixels down after the threshold: 200 units
  EXPECT_LT(y(), -20.f);
  EXPECT_GT(y(), -200.f) << "resists: less than the pointer moved";
  Release({270, 400});
  float lowest = y();
  for (int i = 0; i < 60; ++i) {
    Step();
    EXPECT_LE(y(), 0.5f) << "no overshoot past the edge";
    EXPECT_GE(y(), lowest - 0.5f);
  }
  EXPECT_NEAR(y(), 0, 0.5f);
  EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollRects, UnrestrictedContentFollowsThePointerAnywhere) {
  Build(2400, ScrollRect::MovementType::Unrestricted);
  scroll->inertia = false;
  Drag({270, 520}, {270, 400}, 6);  // the drag starts at 500, past the threshold
  EXPECT_NEAR(y(), -200, 0.01f);
  Step(60);
  EXPECT_NEAR(y(), -200, 0.01f) << "stays where it was left";
}

TEST_F(ScrollRects, WheelScrollsByTheSensitivityAndRespectsEdges) {
  Build(2400, ScrollRect::MovementType::Clamped);
  Wheel({270, 480}, -2);  // two notches toward the user: further down the list
  EXPECT_FLOAT_EQ(y(), 2 * scroll->scrollSensitivity);
  Wheel({270, 480}, 5);
  EXPECT_FLOAT_EQ(y(), 0) << "clamped at the top";
  Wheel({20, 20}, -1);  // outside the view
  EXPECT_FLOAT_EQ(y(), 0);
  scroll->movementType = ScrollRect::MovementType::Elastic;
  Wheel({270, 480}, 1);
  EXPECT_LT(y(), 0);
  Step(120);
  EXPECT_NEAR(y(), 0, 0.5f) << "springs back";
}

TEST_F(ScrollRects, NormalizedPositionRunsFromBottomToTop) {
  Build(2400, ScrollRect::MovementType::Elastic);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "at the top";
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(y(), 1600, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(y(), 1200, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0) << "content no wider than the view";
  heard.clear();
  Step();
  ASSERT_EQ(heard.size(), 1u) << "the move is heard once";
  EXPECT_NEAR(heard[0].y, 0.25f, 1e-5f);
  Step();
  EXPECT_EQ(heard.size(), 1u) << "nothing moved";
}

TEST_F(ScrollRects, TouchingAMovingListStopsIt) {
  Build(100000, ScrollRect::MovementType::Elastic);
  content->anchoredPosition.y = 50000;
  scroll->SetVelocity({0, 2000});
  Step(5);
  Press({270, 480});
  EXPECT_EQ(scroll->velocity().y, 0);
  float held = y();
  Step(10);
  EXPECT_EQ(y(), held);
  Release({270, 480});
}

TEST_F(ScrollRects, HorizontalPaletteWithAFittedRowScrollsSideways) {
  auto& view = Panel("palette", nullptr, {1000, 200}, {0, 0});
  auto& s = view.object().AddComponent<ScrollRect>();
  s.vertical = false;
  s.movementType = ScrollRect::MovementType::Clamped;
  s.inertia = false;
  auto& row = MakeRect("row", &view.object(), {0, 0});
  row.anchorMin = {0, 0};
  row.anchorMax = {0, 1};
  row.pivot = {0, 0.5f};
  auto& hg = row.object().AddComponent<HorizontalLayoutGroup>();
  hg.spacing = 20;
  hg.childForceExpandWidth = false;
  row.object().AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 12; ++i)
    Panel("swatch", &row.object(), {150, 150}, {0, 0}, Color(0.1f * static_cast<float>(i), 0, 0));
  s.content = &row;
  Step();
  EXPECT_FLOAT_EQ(row.size().x, 12 * 150 + 11 * 20);
  // Drag left 200 pixels after the threshold, with some vertical wobble that must not matter.
  Drag({400, 480}, {388, 485}, 1, false);
  Move({188, 470});
  EXPECT_NEAR(row.anchoredPosition.x, -400, 0.01f);
  EXPECT_EQ(row.anchoredPosition.y, 0);
  Move({-1000, 470});
  Release({-1000, 470});
  EXPECT_NEAR(row.anchoredPosition.x, -(row.size().x - 1000), 0.01f) << "clamped at the right end";
  EXPECT_NEAR(s.horizontalNormalizedPosition(), 1, 1e-4f);
}

}  // namespace
