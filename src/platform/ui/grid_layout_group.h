#pragma once
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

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
  bool operator==(const LayoutPadding&) const = default;
};

// Lays the children of its object out as cells of one size, in sibling order, filling rows
// (or columns) from the start corner. LayoutNow applies the layout; LateUpdate applies it again
// only when something it depends on has changed (a child, a setting, the box's size).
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

  // The laid-out children whose cells, grown by one cell on every side, meet the area (canvas
  // units, as drawn), in sibling order: what may show of a long grid seen through a mask. False,
  // with nothing added, when that cannot be told from the cells: the layout is out of date, a
  // child is not a box, or the grid is turned or scaled.
  bool ChildrenNear(Rect area, std::vector<const Transform*>& out) const;

 protected:
  void LateUpdate() override;

 private:
  // All a layout depends on: when none of it changed, the children are where it put them.
  struct Inputs {
    LayoutPadding padding;
    Vector2 cellSize{0}, spacing{0}, box{0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    LayoutAlignment childAlignment = LayoutAlignment::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 0;
    bool keepHiddenChildrenCells = false;
    std::uint64_t children = 0;
    bool operator==(const Inputs&) const = default;
  };
  Inputs CurrentInputs() const;
  const std::vector<RectTransform*>& LaidOutChildren() const;
  Vector2Int CellCounts(int count) const;
  // The first cell's top-left corner from the box's top-left corner, rightward and downward.
  Vector2 BlockStart(Vector2Int cells) const;

  bool laidOut = false;
  Inputs lastLayout;
  // The children as last listed, and what they were listed from.
  mutable std::vector<RectTransform*> listed;
  mutable bool listedValid = false;
  mutable bool listedKeepsHidden = false;
  mutable bool listedHasOthers = false;  // an active child that is not a box
  mutable std::uint64_t listedVersion = 0;
};

}  // namespace Platform
