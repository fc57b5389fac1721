#pragma once
// Layout groups place (and optionally size) the active children of their object: in a row, in a
// column or in a grid. UILayout runs them once per frame before rendering; switched off, the children
// keep the places they were last given. Children are placed by their upper-left corner, so a group
// sets each child's anchors to its parent's upper-left corner.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

class RectTransform;

// Inner margins of a layout group, in canvas units.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The sizes this group asks of its parent along an axis (0 horizontal, 1 vertical), from its
  // children; valid after CalculateLayoutInput for that axis. A flexible size below 0 means none.
  float minSize(int axis) const { return min_[axis]; }
  float preferredSize(int axis) const { return preferred_[axis]; }
  float flexibleSize(int axis) const { return flexible_[axis]; }

  // UILayout calls these per axis: inputs bottom-up, then placement top-down.
  virtual void CalculateLayoutInput(int axis) = 0;
  virtual void SetLayout(int axis) = 0;

  // The children that take part: active, with a rectangle, not ignoring layout. In sibling order.
  std::vector<RectTransform*> RectChildren() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAdded() override;
  RectTransform& rectTransform() const;
  void SetInput(int axis, float min, float preferred, float flexible);
  // 0 at the start of the axis (left, top), 1 at its end.
  float AlignmentOnAxis(int axis) const;
  // Where content of this size (without padding) starts along the axis, by the alignment.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float PaddingOf(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }
  float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
  // Places a child at `pos` from this rectangle's upper-left corner along the axis, and sizes it when
  // size >= 0.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);

 private:
  float min_[2]{}, preferred_[2]{}, flexible_[2]{-1, -1};
};

// A row or a column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, false); }
  void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, true); }
  void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

// Cells of one size, filled row by row (or column by column) from a chosen corner.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;
};

}  // namespace engine
