/*
 * Measures and places children in rows, columns or a grid. For each axis a calculation pass stores
 * the group's minimum, preferred and flexible totals, and a layout pass then divides the
 * rectangle's actual size by them, so calculation has to come first. The horizontal axis has to be
 * settled before the vertical one, because a grid without a fixed count derives its rows from its
 * width. Both passes take their children from RectChildren and place them through
 * SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UILayout.hpp"

namespace engine {
namespace {
float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void LayoutGroup::OnAdded() {
  if (!object().GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}
void LayoutGroup::OnEnable() { UILayout::Register(*this); }
void LayoutGroup::OnDisable() { UILayout::Unregister(*this); }

RectTransform& LayoutGroup::rectTransform() const { return *object().GetComponent<RectTransform>(); }

// Measuring and placing share this list, so a child left out takes no space and is not moved. One
// enabled LayoutElement with ignoreLayout is enough to exclude a child, whatever its other
// elements say.
std::vector<RectTransform*> LayoutGroup::RectChildren() const {
  std::vector<RectTransform*> out;
  for (auto& c : object().children()) {
    if (!c->activeSelf() || c->destroyPending()) continue;
    RectTransform* rt = c->GetComponent<RectTransform>();
    if (!rt) continue;
    bool ignored = false;
    for (LayoutElement* e : c->GetComponents<LayoutElement>())
      if (e->enabled() && e->ignoreLayout) ignored = true;
    if (!ignored) out.push_back(rt);
  }
  return out;
}

void LayoutGroup::SetInput(int axis, float min, float preferred, float flexible) {
  min_[axis] = min;
  preferred_[axis] = preferred;
  flexible_[axis] = flexible;
}

// The alignment value is read as a cell of a three by three table, row by row. Value 5 gives 5 % 3
// = 2, so 1.0 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Distance from the left or top edge to the content. With size 300, padding 10 on both sides,
// content 100 and alignment 0.5, it is 10 + (300 - 120) * 0.5 = 100. Content that is too large
// makes the difference negative, so the overflow is split by the same alignment.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + PaddingOf(axis);
  float available = Along(rectTransform().size(), axis);
  return PaddingStart(axis) + (available - required) * AlignmentOnAxis(axis);
}

// `pos` is the distance from the parent's left or top edge to the child's nearest edge. A negative
// `size` keeps the child's present size.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  if (child.anchorMin != Vec2{0, 1} || child.anchorMax != Vec2{0, 1}) {
    // Re-anchor to the upper-left corner without moving or resizing the child on the other axis.
    Vec3 lp = child.ComputeLocalPosition();
    Vec2 s = child.size();
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = s;
    child.SetFromLocalPosition(lp);
  }
  if (size < 0) size = Along(child.size(), axis);
  Along(child.sizeDelta, axis) = size;
  // The anchored position refers to the pivot, and y grows upwards from the top anchor, so it is
  // negative going down. A pos of 20, size 40 and pivot.y 0.5 give -20 - 20 = -40.
  Along(child.anchoredPosition, axis) = axis == 0 ? pos + size * child.pivot.x : -pos - size * (1 - child.pivot.y);
}

// ---- rows and columns ----

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // A child whose size is not controlled counts with its current size as both minimum and
  // preferred, so it is neither squeezed nor stretched.
  if (!control) {
    min = preferred = Along(child.size(), axis);
    flexible = 0;
  } else {
    min = UILayout::MinSize(child, axis);
    preferred = UILayout::PreferredSize(child, axis);
    flexible = UILayout::FlexibleSize(child, axis);
  }
  // This holds for uncontrolled children too: their cell grows while they keep their size and are
  // aligned inside it.
  if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float pad = PaddingOf(axis);
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  // True across the direction of the stack: for a column on axis 0, for a row on axis 1. Across,
  // the largest child decides; along, the children add up.
  bool alongOtherAxis = isVertical != (axis == 1);
  auto children = RectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + pad, totalMin);
      totalPreferred = std::max(preferred + pad, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added a gap after every child, one too many. Three children of 50 with spacing 10
  // come to 180, then 170.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // A child's minimum may exceed its preferred size; the total preferred must not fall below the
  // total minimum, as the interpolation in SetChildrenAlongAxis divides by their difference.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetInput(axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = Along(rectTransform().size(), axis);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  float alignment = AlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical != (axis == 1);
  auto children = RectChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());

  if (alongOtherAxis) {
    float inner = size - PaddingOf(axis);
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      ChildSizes(*child, axis, min, preferred, flexible);
      // A flexible child fills the inner space, others stop at their preferred size, and none goes
      // below its minimum. With inner 200, minimum 20 and preferred 80, the result is 80, or 200
      // if flexible. The inner max keeps the clamp's upper bound from falling below its lower one.
      float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
      float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        float offsetInCell = (required - Along(child->size(), axis)) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }

  float pos = PaddingStart(axis);
  float flexibleMultiplier = 0;
  // Space beyond the preferred total goes to flexible children by weight: size 400, preferred 300
  // and flexible 2 give 50 per unit. If nothing is flexible, the whole block is aligned instead;
  // its padding is subtracted there because StartOffset adds it again.
  float surplus = size - preferredSize(axis);
  if (surplus > 0) {
    if (flexibleSize(axis) == 0)
      pos = StartOffset(axis, preferredSize(axis) - PaddingOf(axis));
    else if (flexibleSize(axis) > 0)
      flexibleMultiplier = surplus / flexibleSize(axis);
  }
  // Between minimum and preferred, all children grow by the same share: size 150 between 100 and
  // 200 gives 0.5. Below the minimum they keep their minimum and overflow. Equal totals are
  // skipped to avoid dividing by zero.
  float minMaxLerp = 0;
  if (minSize(axis) != preferredSize(axis))
    minMaxLerp = Clamp01((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)));
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    float childSize = Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - Along(child->size(), axis)) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    // Advances by the cell, not by the child's own size, so uncontrolled children still get the
    // space measured for them.
    pos += childSize + spacing;
  }
}

// ---- grid ----

void GridLayoutGroup::CalculateLayoutInput(int axis) {
  auto count = static_cast<int>(RectChildren().size());
  int n = std::max(1, constraintCount);
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = n;
    } else if (constraint == Constraint::FixedRowCount) {
      // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      minColumns = preferredColumns = (count + n - 1) / n;
    } else {
      // Prefers a nearly square grid, such as 4 columns for 10 children, while the minimum stays
      // at one column.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    SetInput(0, padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
             padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1);
    return;
  }
  int minRows;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = (count + n - 1) / n;
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = n;
  } else {
    // Reads the width already laid out, so the horizontal pass has to be done. The 0.001 absorbs
    // rounding: width 320 with cells of 100 and gaps of 10 gives just over 330 / 110, so 3
    // columns. A step of zero or less puts all children in one row.
    float width = rectTransform().size().x;
    int columns = cellSize.x + spacing.x <= 0
                      ? std::max(1, count)
                      : std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                (cellSize.x + spacing.x))));
    minRows = (count + columns - 1) / columns;
  }
  float space = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  SetInput(1, space, space, -1);
}

void GridLayoutGroup::SetLayout(int axis) {
  auto children = RectChildren();
  if (axis == 0) {
    // Sizes first; places follow on the vertical pass, when this rectangle's height is known.
    for (RectTransform* child : children) {
      SetChildAlongAxis(*child, 0, 0, cellSize.x);
      SetChildAlongAxis(*child, 1, 0, cellSize.y);
    }
    return;
  }
  auto count = static_cast<int>(children.size());
  if (count == 0) return;
  Vec2 size = rectTransform().size();
  int n = std::max(1, constraintCount);
  auto fitting = [](float length, float pad, float cell, float gap) {
    // Cells that take no room fit without limit. The number is large enough to stand for that, yet
    // leaves room for the child count to be added in the rounded-up divisions below.
    if (cell + gap <= 0) return 1 << 30;
    return std::max(1, static_cast<int>(std::floor((length - pad + gap + 0.001f) / (cell + gap))));
  };
  int cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = n;
    if (count > cellsX) cellsY = (count + cellsX - 1) / cellsX;
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = n;
    if (count > cellsY) cellsX = (count + cellsY - 1) / cellsY;
  } else {
    cellsX = fitting(size.x, padding.horizontal(), cellSize.x, spacing.x);
    cellsY = fitting(size.y, padding.vertical(), cellSize.y, spacing.y);
  }
  // The remainder picks the side and the quotient the row: value 2 starts at the left in the last
  // row.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perMainAxis = cellsX;
    // Only the cells in use count for alignment. Two children in a grid four columns wide occupy 2
    // by 1, and that block is what gets aligned.
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, (count + perMainAxis - 1) / perMainAxis);
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, (count + perMainAxis - 1) / perMainAxis);
  }
  Vec2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
  Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    // Child 5 with three cells per line lands at x 2, y 1 when filling rows, and at x 1, y 2 when
    // filling columns.
    int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Mirrored within the cells in use, so starting from the far side leaves the block where
    // alignment put it.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    auto* child = children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(*child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    SetChildAlongAxis(*child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

}  // namespace engine
