// Rectangles on the canvas, and the layout pass: groups, fitters and layout elements.
#include <vector>

#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "tests/engine/ui/UiFixture.hpp"

using namespace engine;

namespace {

// Checks the four values separately without stopping, so one failing run reports each that is off.
// The 0.01 absorbs float rounding.
void ExpectRect(const engine::Rect& actual, const engine::Rect& expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// Sizes add to the span between the anchors, and the pivot is the point that anchoredPosition
// places. For "upper right" the pivot lands at (1070, 1900), so the rectangle starts at (870,
// 1800) in units, which halves to (435, 900). For "stretched across" the width is 1080 − 100 = 980
// units, or 490 pixels.
struct PlacementCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  engine::Rect screen;  // pixels: the canvas is 1080 × 1920 units on a 540 × 960 screen
};

class RectPlacement : public uitest::UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacement, AnchorsAndPivotGiveTheScreenRectangle) {
  const auto& c = GetParam();
  auto& rt = MakeRect("r");
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.anchoredPosition = c.anchoredPosition;
  rt.sizeDelta = c.sizeDelta;
  // The rectangle is read after a frame has run with the new values, as in the other tests here.
  Step();
  ExpectRect(rt.ScreenRect(), c.screen, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, RectPlacement,
    ::testing::Values(
        PlacementCase{"lower left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {5, 10, 100, 50}},
        PlacementCase{"upper right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {435, 900, 100, 50}},
        PlacementCase{
            "centre, pivot upper left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {200, 100}, {270, 430, 100, 50}},
        PlacementCase{"stretched across", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-100, 100}, {25, 455, 490, 50}},
        PlacementCase{
            "stretched, off-centre pivot", {0, 0}, {1, 1}, {0, 0}, {40, 60}, {-60, -140}, {20, 30, 510, 890}}),
    [](const auto& info) {
      // Turns the readable case name into a valid test name: "upper right" becomes "upper_right".
      // Two names that differ in punctuation alone would collide.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

using RectLayout = uitest::UiFixture;

TEST_F(RectLayout, StretchedChildFollowsItsParentsRectangle) {
  auto& parent = MakeRect("parent", nullptr, {400, 300}, {100, 200});
  // With anchors and pivot all in the lower left corner, the later change of sizeDelta moves the
  // right edge alone and leaves the child's left and bottom where they were.
  parent.anchorMin = parent.anchorMax = parent.pivot = {0, 0};
  auto& child = MakeRect("child", &parent.object());
  child.Stretch(10, 20, 30, 40);
  Step();
  // Parent: canvas x 100..500, y 200..500; child inset 10 left, 20 bottom, 30 right, 40 top.
  ExpectRect(child.ScreenRect(), {55, 110, 180, 120});
  // The child's insets stay as they are, so its width becomes 600 − 10 − 30 = 560 units, or 280
  // pixels.
  parent.sizeDelta = {600, 300};
  Step();
  ExpectRect(child.ScreenRect(), {55, 110, 280, 120}, "after the parent grew");
}

// A column with padding and spacing whose height a content size fitter takes from its children.
class ColumnLayout : public uitest::UiFixture {
 protected:
  // Builds the column that the tests below vary. Its height starts at 0 and comes from the fitter;
  // the pivot on the top edge makes it grow downwards, so the tops of the children can be worked
  // out from y 1460 whatever the height.
  void SetUp() override {
    UiFixture::SetUp();
    column = &MakeRect("column", nullptr, {600, 0}, {0, 500});
    column->pivot = {0.5f, 1};  // top edge at canvas y 1460, x 240..840
    group = &column->object().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. The tests' numbers rest on it: the children start 20
    // from the left, end 30 from the right, and the first lies 40 below the top.
    group->padding = {20, 30, 40, 50};
    group->spacing = 10;
    group->childControlWidth = true;
    // The children keep their own heights of 80, 120 and 60, while their width of 100 is replaced
    // by the group's inner width.
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    fitter = &column->object().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (float h : {80.f, 120.f, 60.f}) items.push_back(&MakeRect("item", &column->object(), {100, h}));
  }
  RectTransform* column = nullptr;
  VerticalLayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
  std::vector<RectTransform*> items;
};

TEST_F(ColumnLayout, StacksChildrenWithPaddingAndSpacingAndFitsItsHeight) {
  Step();
  // Top padding, three heights with two gaps between them, and bottom padding: 370 in all.
  EXPECT_FLOAT_EQ(column->size().y, 40 + 80 + 10 + 120 + 10 + 60 + 50);
  // Widths are controlled: the inner width 600 − 20 − 30. Tops at 40, 130 and 260 below the column's top.
  ExpectRect(items[0]->ScreenRect(), {130, 670, 275, 40}, "first");
  // Its top is at 1460 − 130 = 1330 and its bottom 120 lower at 1210, which is 605 on the screen.
  ExpectRect(items[1]->ScreenRect(), {130, 605, 275, 60}, "second");
  ExpectRect(items[2]->ScreenRect(), {130, 570, 275, 30}, "third");
}

TEST_F(ColumnLayout, ApplyToLaysOutOneTreeAtOnce) {
  // A second tree beside the column, with a fitter that takes its height from the layout element
  // on the same object. It shows what ApplyTo leaves alone: the height stays 0 until the next full
  // pass makes it 77.
  auto& other = MakeRect("other", nullptr, {0, 0});
  other.object().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  other.object().AddComponent<LayoutElement>().preferredHeight = 77;
  UILayout::ApplyTo(column->object());
  EXPECT_FLOAT_EQ(column->size().y, 370) << "no frame needed";
  EXPECT_FLOAT_EQ(other.size().y, 0) << "outside the tree it was given";
  Step();
  EXPECT_FLOAT_EQ(other.size().y, 77);
}

TEST_F(ColumnLayout, InactiveAndIgnoringChildrenTakeNoPlace) {
  // The first child drops out by being inactive, the second by ignoreLayout although it stays
  // active. Neither leaves a gap or its spacing behind, so the height is 40 + 60 + 50 = 150.
  items[0]->object().SetActive(false);
  auto& floating = items[1]->object().AddComponent<LayoutElement>();
  floating.ignoreLayout = true;
  items[1]->anchoredPosition = {7, 9};
  Step();
  EXPECT_FLOAT_EQ(column->size().y, 40 + 60 + 50);
  // An ignoring child keeps the position it was given, so other code may place it freely.
  EXPECT_EQ(items[1]->anchoredPosition, (Vec2{7, 9}));
  ExpectRect(items[2]->ScreenRect(), {130, 680, 275, 30}, "third moves up to the top");
}

TEST_F(ColumnLayout, SwitchedOffGroupAndFitterKeepTheirLastResult) {
  // The first pass must run before the two are switched off, since its result is what has to be
  // kept.
  Step();
  engine::Rect placed = items[2]->ScreenRect();
  float height = column->size().y;
  group->SetEnabled(false);
  fitter->SetEnabled(false);
  // Both changes, a taller first child and a fourth child, would move the third and lengthen the
  // column if a pass still took them in.
  items[0]->sizeDelta = {100, 500};
  MakeRect("late", &column->object(), {100, 100});
  Step(3);
  ExpectRect(items[2]->ScreenRect(), placed, "third stays");
  EXPECT_FLOAT_EQ(column->size().y, height);
  // Switching them on again must pick up what changed meanwhile: the total becomes 900, with the
  // late child counted and a third gap added.
  group->SetEnabled(true);
  fitter->SetEnabled(true);
  Step();
  EXPECT_FLOAT_EQ(column->size().y, 40 + 500 + 10 + 120 + 10 + 60 + 10 + 100 + 50);
}

TEST_F(ColumnLayout, LayoutElementOverridesAControlledHeight) {
  group->childControlHeight = true;
  auto& e = items[1]->object().AddComponent<LayoutElement>();
  e.preferredHeight = 200;
  Step();
  // Controlled heights come from the children's preferred sizes: 0 for bare rectangles, 200 for the element.
  EXPECT_FLOAT_EQ(items[0]->size().y, 0);
  EXPECT_FLOAT_EQ(items[1]->size().y, 200);
  // A child of height 0 still takes its place in the stack, so both gaps of 10 remain and the
  // total is 310.
  EXPECT_FLOAT_EQ(column->size().y, 40 + 0 + 10 + 200 + 10 + 0 + 50);
}

TEST_F(ColumnLayout, WrappedTextIsMeasuredAtTheWidthTheGroupGaveIt) {
  group->childControlHeight = true;
  // The three items are out of the way, so the column's height is that of the text plus the
  // padding.
  for (auto* it : items) it->object().SetActive(false);
  auto& textRt = MakeRect("text", &column->object(), {100, 100});
  auto& text = textRt.object().AddComponent<Text>();
  text.fontSize = 40;
  text.text = "The quick brown fox jumps over the lazy dog, again and again, until the line must wrap.";
  Step();
  // The group set the width (550) before the height was measured, so the height is that of the wrapped text.
  EXPECT_FLOAT_EQ(textRt.size().x, 550);
  // Asked again after the pass, at the final width of 550. A height measured at the text's initial
  // width of 100 would be that of many more lines and fail the comparison below.
  float wrappedHeight = text.PreferredSize().y;
  EXPECT_GT(wrappedHeight, 100.f) << "several lines";
  EXPECT_NEAR(textRt.size().y, wrappedHeight, 0.5f);
  EXPECT_NEAR(column->size().y, 40 + wrappedHeight + 50, 0.5f);
}

// A row of children: flexible space, alignment and reversed order.
class RowLayout : public uitest::UiFixture {
 protected:
  // Builds a row with room to spare. With forced expansion off in both directions, the free space
  // is left for flexible widths or alignment to use.
  void SetUp() override {
    UiFixture::SetUp();
    row = &MakeRect("row", nullptr, {1000, 300});
    group = &row->object().AddComponent<HorizontalLayoutGroup>();
    group->spacing = 20;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    a = &MakeRect("a", &row->object(), {100, 50});
    b = &MakeRect("b", &row->object(), {200, 50});
  }
  // Left edge (from the row's left edge) and width, in canvas units.
  void ExpectSpan(const RectTransform& rt, float left, float width) const {
    // Screen rectangles are in pixels, and a pixel is two canvas units here, hence the factor 2.
    // Measuring from the row's own edge keeps the expected numbers free of where the row lies.
    engine::Rect r = rt.ScreenRect(), rr = row->ScreenRect();
    EXPECT_NEAR((r.x - rr.x) * 2, left, 0.01f) << rt.object().name();
    EXPECT_NEAR(r.width * 2, width, 0.01f) << rt.object().name();
  }
  RectTransform* row = nullptr;
  HorizontalLayoutGroup* group = nullptr;
  RectTransform *a = nullptr, *b = nullptr;
};

TEST_F(RowLayout, FlexibleChildTakesTheSpaceLeft) {
  // The widths now come from the layout elements. Preferred widths and the gap take 100 + 200 + 20
  // = 320 of 1000; the remaining 680 goes to the child with flexible width 1, giving 200 + 680 =
  // 880.
  group->childControlWidth = true;
  auto& ea = a->object().AddComponent<LayoutElement>();
  ea.preferredWidth = 100;
  ea.flexibleWidth = 0;
  auto& eb = b->object().AddComponent<LayoutElement>();
  eb.preferredWidth = 200;
  eb.flexibleWidth = 1;
  Step();
  ExpectSpan(*a, 0, 100);
  ExpectSpan(*b, 120, 880);
  // Reversing swaps the places but not the widths: the second child now starts at 0 and the first
  // follows at 880 + 20 = 900.
  group->reverseArrangement = true;
  Step();
  ExpectSpan(*b, 0, 880);
  ExpectSpan(*a, 900, 100);
}

TEST_F(RowLayout, AlignmentPlacesFixedChildrenInTheMiddle) {
  group->childAlignment = TextAnchor::MiddleCenter;
  Step();
  // 100 + 20 + 200 = 320 of 1000: a margin of 340 each side; heights 50 of 300, centred.
  ExpectSpan(*a, 340, 100);
  ExpectSpan(*b, 460, 200);
  // The distance between the two top edges: (300 − 50) / 2 = 125.
  EXPECT_FLOAT_EQ((row->ScreenRect().yMax() - a->ScreenRect().yMax()) * 2, 125);
  group->childAlignment = TextAnchor::LowerRight;
  Step();
  // The block of 320 now ends at the row's right edge, so the last child starts at 1000 − 200 =
  // 800, and the children rest on the bottom edge.
  ExpectSpan(*b, 800, 200);
  EXPECT_FLOAT_EQ(a->ScreenRect().y, row->ScreenRect().y);
}

TEST_F(RowLayout, HorizontalFitterUsesTheUnwrappedWidthOfAText) {
  auto& label = MakeRect("label", nullptr, {50, 80});
  auto& text = label.object().AddComponent<Text>();
  text.fontSize = 40;
  text.text = "short";
  auto& fit = label.object().AddComponent<ContentSizeFitter>();
  // The vertical fit is not set, which is why the height must stay 80.
  fit.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  Step();
  float shortWidth = label.size().x;
  EXPECT_GT(shortWidth, 50.f) << "grew past the width it wrapped at";
  // The label is now as wide as the short text. If the width were measured with wrapping at the
  // current size, the longer text could not widen it.
  text.text = "a good deal longer";
  Step();
  EXPECT_GT(label.size().x, shortWidth * 2);
  EXPECT_FLOAT_EQ(label.size().y, 80) << "the other axis is left alone";
}

// Grid cells: 200 × 150 with spacing 10 × 20, inner margins left 15 and top 25, three columns.
struct GridCase {
  const char* name;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  int child;
  // The column counts from the left and the row from the top whatever the start corner, so the
  // test needs one formula for all cases.
  int column, row;  // expected cell
};

class GridLayout : public uitest::UiFixture, public ::testing::WithParamInterface<GridCase> {};

// Seven children in three columns need three rows whichever way they are filled, so the fitted
// height is 515 in each case. A cell is found by steps of 200 + 10 across and 150 + 20 down:
// column 1, row 1 starts 225 from the left and 195 from the top.
TEST_P(GridLayout, PlacesEachChildInItsCell) {
  const auto& c = GetParam();
  auto& gridRt = MakeRect("grid", nullptr, {1000, 0});
  gridRt.pivot = {0.5f, 1};
  auto& grid = gridRt.object().AddComponent<GridLayoutGroup>();
  grid.cellSize = {200, 150};
  grid.spacing = {10, 20};
  grid.padding = {15, 0, 25, 0};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  grid.startCorner = c.corner;
  grid.startAxis = c.axis;
  gridRt.object().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(&MakeRect("cell", &gridRt.object(), {10, 10}));
  Step();
  EXPECT_FLOAT_EQ(gridRt.size().y, 25 + 3 * 150 + 2 * 20);
  engine::Rect g = gridRt.ScreenRect(), r = cells[static_cast<std::size_t>(c.child)]->ScreenRect();
  EXPECT_FLOAT_EQ(r.width * 2, 200);
  EXPECT_FLOAT_EQ(r.height * 2, 150);
  EXPECT_FLOAT_EQ((r.x - g.x) * 2, 15 + 210.f * static_cast<float>(c.column)) << c.name;
  EXPECT_FLOAT_EQ((g.yMax() - r.yMax()) * 2, 25 + 170.f * static_cast<float>(c.row)) << c.name;
}

using Corner = GridLayoutGroup::Corner;
using Axis = GridLayoutGroup::Axis;
// "From the right" expects column 2, at 15 + 420 = 435: the start corner reverses the order within
// the three columns, while the block itself stays at the left padding of the 1000-unit grid.
// Filling down the columns puts three children in each, so child 4 is at column 1, row 1 and child
// 6 opens the last column.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridLayout,
    ::testing::Values(GridCase{"first", Corner::UpperLeft, Axis::Horizontal, 0, 0, 0},
                      GridCase{"second row", Corner::UpperLeft, Axis::Horizontal, 4, 1, 1},
                      GridCase{"last, alone on its row", Corner::UpperLeft, Axis::Horizontal, 6, 0, 2},
                      GridCase{"from the right", Corner::UpperRight, Axis::Horizontal, 0, 2, 0},
                      GridCase{"from the bottom", Corner::LowerLeft, Axis::Horizontal, 1, 1, 2},
                      GridCase{"down the columns", Corner::UpperLeft, Axis::Vertical, 4, 1, 1},
                      GridCase{"down the columns, last", Corner::UpperLeft, Axis::Vertical, 6, 2, 0}));

TEST_F(RectLayout, FlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
  auto& gridRt = MakeRect("grid", nullptr, {650, 900});
  auto& grid = gridRt.object().AddComponent<GridLayoutGroup>();
  grid.cellSize = {200, 100};
  // Three columns take 3 × 200 + 2 × 20 = 640 of the 650 units. The spacing is added to the width
  // in the sum below because the last column has no gap after it.
  grid.spacing = {20, 0};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&MakeRect("cell", &gridRt.object()));
  Step();
  // (650 + 20) / 220 holds 3 columns: cell 3 opens the second row.
  EXPECT_FLOAT_EQ(cells[3]->ScreenRect().x, cells[0]->ScreenRect().x);
  EXPECT_FLOAT_EQ(cells[0]->ScreenRect().y - cells[3]->ScreenRect().y, 50);
  // Two column steps of 220 units each make 440 units, which is 220 pixels.
  EXPECT_FLOAT_EQ(cells[2]->ScreenRect().x - cells[0]->ScreenRect().x, 220);
}

TEST_F(RectLayout, GroupOnAPlainObjectGetsARectangleAndWorks) {
  auto& o = SceneObject::Create("plain", *root);
  auto& g = o.AddComponent<VerticalLayoutGroup>();
  // The test adds no rectangle itself, so the group must have brought one. The check stops the
  // test before the pointer is dereferenced below.
  ASSERT_NE(o.GetComponent<RectTransform>(), nullptr);
  g.padding.top = 30;
  auto& child = MakeRect("child", &o, {50, 50});
  Step();
  // The padding of 30 units is 15 pixels between the two top edges.
  EXPECT_FLOAT_EQ(o.GetComponent<RectTransform>()->ScreenRect().yMax() - child.ScreenRect().yMax(), 15);
}

TEST_F(RectLayout, NestedGroupsSizeInnerContentFirst) {
  // A column of rows: each row fits its width to its children, the column fits both axes to the rows.
  auto& column = MakeRect("column", nullptr, {10, 10});
  auto& vg = column.object().AddComponent<VerticalLayoutGroup>();
  // The column controls its rows on both axes, so a row takes the preferred size that its own
  // group works out from its cells. That has to be known before the column can be sized, hence the
  // inner groups first.
  vg.childControlWidth = vg.childControlHeight = true;
  vg.childForceExpandWidth = vg.childForceExpandHeight = false;
  vg.spacing = 5;
  auto& cf = column.object().AddComponent<ContentSizeFitter>();
  cf.horizontalFit = cf.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int n : {2, 3}) {
    auto& row = MakeRect("row", &column.object());
    auto& hg = row.object().AddComponent<HorizontalLayoutGroup>();
    hg.childControlWidth = hg.childControlHeight = false;
    hg.childForceExpandWidth = hg.childForceExpandHeight = false;
    hg.spacing = 10;
    for (int i = 0; i < n; ++i) MakeRect("cell", &row.object(), {100, 40});
  }
  Step();
  // The widest row decides: three cells and two gaps make 320. The height adds up the two rows of
  // 40 and the gap of 5.
  EXPECT_FLOAT_EQ(column.size().x, 3 * 100 + 2 * 10);
  EXPECT_FLOAT_EQ(column.size().y, 40 + 5 + 40);
  auto& rows = column.object().children();
  // Two cells and one gap. Without forced expansion the shorter row keeps its 210 and is not
  // stretched to the column's 320.
  EXPECT_FLOAT_EQ(rows[0]->GetComponent<RectTransform>()->size().x, 210);
  EXPECT_FLOAT_EQ(rows[1]->GetComponent<RectTransform>()->size().x, 320);
}

}  // namespace
