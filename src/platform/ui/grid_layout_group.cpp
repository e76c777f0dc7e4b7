#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

std::vector<RectTransform*> GridLayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> children;
  for (Transform* child : GetTransform().Children()) {
    GameObject& object = child->GetGameObject();
    if (object.IsDestroyed() || (!keepHiddenChildrenCells && !object.ActiveSelf())) continue;
    if (auto* rect = object.GetComponent<RectTransform>()) children.push_back(rect);
  }
  return children;
}

Vector2Int GridLayoutGroup::CellCounts(int count) const {
  auto perLine = [](int n, int across) { return n / across + (n % across > 0 ? 1 : 0); };
  int columns = 1, rows = 1;
  int fixed = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    columns = fixed;
    if (count > columns) rows = perLine(count, columns);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = fixed;
    if (count > rows) columns = perLine(count, rows);
  } else {
    Vector2 size(0);
    if (auto* rect = GetGameObject().GetComponent<RectTransform>()) size = rect->Size();
    auto fit = [](float room, float cell, float gap) {
      if (cell + gap <= 0) return INT_MAX;
      return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    columns = fit(size.x - padding.Horizontal(), cellSize.x, spacing.x);
    rows = fit(size.y - padding.Vertical(), cellSize.y, spacing.y);
  }
  // Only as many lines as the children fill.
  int clampedColumns, clampedRows;
  int n = std::max(1, count);
  if (startAxis == Axis::Horizontal) {
    clampedColumns = std::clamp(columns, 1, n);
    clampedRows = std::clamp(rows, 1, perLine(n, columns));
  } else {
    clampedRows = std::clamp(rows, 1, n);
    clampedColumns = std::clamp(columns, 1, perLine(n, rows));
  }
  return {clampedColumns, clampedRows};
}

Vector2Int GridLayoutGroup::CellCounts() const { return CellCounts(static_cast<int>(LaidOutChildren().size())); }

Vector2 GridLayoutGroup::PreferredSize() const {
  Vector2Int cells = CellCounts();
  if (LaidOutChildren().empty()) return {padding.Horizontal(), padding.Vertical()};
  return {cells.x * cellSize.x + (cells.x - 1) * spacing.x + padding.Horizontal(),
          cells.y * cellSize.y + (cells.y - 1) * spacing.y + padding.Vertical()};
}

void GridLayoutGroup::LayoutNow() {
  auto* own = GetGameObject().GetComponent<RectTransform>();
  if (!own) return;
  std::vector<RectTransform*> children = LaidOutChildren();
  if (children.empty()) return;
  int count = static_cast<int>(children.size());
  Vector2Int cells = CellCounts(count);
  int perMainLine = startAxis == Axis::Horizontal ? cells.x : cells.y;
  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

  // The block's offset from the box's top-left corner, rightward and downward.
  Vector2 box = own->Size();
  Vector2 block(cells.x * cellSize.x + (cells.x - 1) * spacing.x, cells.y * cellSize.y + (cells.y - 1) * spacing.y);
  int alignment = static_cast<int>(childAlignment);
  // The alignments run row by row over a 3 x 3 grid: upper left, upper centre, ... lower right.
  const int column = alignment % 3, row = alignment / 3;
  float alignX = column * 0.5f, alignY = row * 0.5f;
  Vector2 start(padding.left + (box.x - block.x - padding.Horizontal()) * alignX,
                padding.top + (box.y - block.y - padding.Vertical()) * alignY);

  for (int i = 0; i < count; ++i) {
    int column = startAxis == Axis::Horizontal ? i % perMainLine : i / perMainLine;
    int row = startAxis == Axis::Horizontal ? i / perMainLine : i % perMainLine;
    if (fromRight) column = cells.x - 1 - column;
    if (fromBottom) row = cells.y - 1 - row;
    RectTransform& child = *children[i];
    child.anchorMin = child.anchorMax = {0, 1};  // cells are placed from the top-left corner
    child.sizeDelta = cellSize;
    float left = start.x + (cellSize.x + spacing.x) * column;
    float top = start.y + (cellSize.y + spacing.y) * row;
    child.anchoredPosition = {left + cellSize.x * child.pivot.x, -top - cellSize.y * (1 - child.pivot.y)};
  }
}

}  // namespace Platform
