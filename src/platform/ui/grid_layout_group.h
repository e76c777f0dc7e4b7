#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace Platform {

class RectTransform;

// Where a block of children sits inside the padded box of its parent.
enum class LayoutAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Insets in whole canvas units, as a layout keeps them.
struct LayoutPadding {
  int left = 0, right = 0, top = 0, bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

// Lays the children of its object out as cells of one size, in sibling order, filling rows
// (or columns) from the start corner. The layout is applied in LateUpdate and by LayoutNow.
class GridLayoutGroup : public Component {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  LayoutPadding padding;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  LayoutAlignment childAlignment = LayoutAlignment::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  // Hidden children keep their cells, so hiding one moves none of the others (recycled lists).
  // Otherwise only active children are laid out.
  bool keepHiddenChildrenCells = false;

  void LayoutNow();
  // Columns and rows the current children fill.
  Vector2Int CellCounts() const;
  // The height (width) the block of cells needs with the padding.
  Vector2 PreferredSize() const;

 protected:
  void LateUpdate() override { LayoutNow(); }

 private:
  std::vector<RectTransform*> LaidOutChildren() const;
  Vector2Int CellCounts(int count) const;
};

}  // namespace Platform
