/*
 * Numbers the children in sibling order and turns each number into a column and a row, then into a
 * position measured from the box's top-left corner. LateUpdate compares the current inputs with
 * those LayoutNow kept, so an unchanged grid is not placed again. ChildrenNear goes the other way,
 * from an area to child numbers, and can do so only while those inputs still match. All of them
 * share one cached list of children.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/game_object.h"
#include "platform/prefetch.h"
#include "platform/ui/canvas.h"

namespace Platform {

// The reference is to the cache itself, so a rebuild in a later call changes what the caller
// holds.
const std::vector<RectTransform*>& GridLayoutGroup::LaidOutChildren() const {
  const Transform& own = GetTransform();
  if (listedValid && listedVersion == own.ChildrenVersion() && listedKeepsHidden == keepHiddenChildrenCells)
    return listed;
  listed.clear();
  listedHasOthers = false;
  // A long grid's children come from memory: each child's transform is asked for some children
  // ahead, and its object, found through it, half as many.
  constexpr std::size_t Ahead = 16;
  const auto& children = own.Children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i + Ahead < children.size()) Prefetch(children[i + Ahead]);
    if (i + Ahead / 2 < children.size()) children[i + Ahead / 2]->GetGameObject().ReadAhead();
    GameObject& object = children[i]->GetGameObject();
    // A destroyed child loses its cell even when hidden ones keep theirs.
    if (object.IsDestroyed() || (!keepHiddenChildrenCells && !object.ActiveSelf())) continue;
    // A child without a box gets no cell. If active it is noted, since graphics below it could be
    // missed by going through the cells alone, and ChildrenNear then declines.
    if (auto* rect = object.GetComponent<RectTransform>())
      listed.push_back(rect);
    else if (object.ActiveSelf())
      listedHasOthers = true;
  }
  listedValid = true;
  listedVersion = own.ChildrenVersion();
  listedKeepsHidden = keepHiddenChildrenCells;
  return listed;
}

Vector2Int GridLayoutGroup::CellCounts(int count) const {
  // Rounds up: 7 children across 3 make 3 lines. Taking the remainder instead of adding across - 1
  // first avoids an overflow when across is INT_MAX, as it can be below.
  auto perLine = [](int n, int across) { return n / across + (n % across > 0 ? 1 : 0); };
  int columns = 1, rows = 1;
  // A count of zero or less acts as 1, which also keeps the divisions valid.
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
      // Cells that do not advance fit without limit; the clamps below bring this down to what the
      // children need.
      if (cell + gap <= 0) return INT_MAX;
      // The last cell needs no gap after it, so one gap is added to the room: 320 units with cells
      // of 100 and gaps of 10 give 330 / 110 = 3 columns, where 320 / 110 would give 2. The small
      // extra absorbs rounding, and a box too narrow still gets one.
      return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    columns = fit(size.x - padding.Horizontal(), cellSize.x, spacing.x);
    rows = fit(size.y - padding.Vertical(), cellSize.y, spacing.y);
  }
  // Only as many lines as the children fill.
  int clampedColumns, clampedRows;
  int n = std::max(1, count);
  // The start axis is cut to the number of children, the other to the lines they need: 6 children
  // filling rows, with room for 4 x 5, give 4 columns and 2 rows.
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
  // CellCounts reports one cell even for no children, so an empty grid is answered apart.
  if (LaidOutChildren().empty()) return {padding.Horizontal(), padding.Vertical()};
  return {cells.x * cellSize.x + (cells.x - 1) * spacing.x + padding.Horizontal(),
          cells.y * cellSize.y + (cells.y - 1) * spacing.y + padding.Vertical()};
}

// The object must have a RectTransform; LayoutNow and ChildrenNear check that before they call.
Vector2 GridLayoutGroup::BlockStart(Vector2Int cells) const {
  Vector2 box = GetGameObject().GetComponent<RectTransform>()->Size();
  Vector2 block(cells.x * cellSize.x + (cells.x - 1) * spacing.x, cells.y * cellSize.y + (cells.y - 1) * spacing.y);
  int alignment = static_cast<int>(childAlignment);
  // The alignments run row by row over a 3 x 3 grid: upper left, upper centre, ... lower right.
  const int column = alignment % 3, row = alignment / 3;
  // The factor is the share of the spare room left before the block: a 320 wide block centred in
  // an unpadded 500 box starts at 180 * 0.5 = 90.
  float alignX = static_cast<float>(column) * 0.5f, alignY = static_cast<float>(row) * 0.5f;
  return {padding.left + (box.x - block.x - padding.Horizontal()) * alignX,
          padding.top + (box.y - block.y - padding.Vertical()) * alignY};
}

GridLayoutGroup::Inputs GridLayoutGroup::CurrentInputs() const {
  auto* own = GetGameObject().GetComponent<RectTransform>();
  Vector2 box = own ? own->Size() : Vector2(0);
  // The box's width and height count only where they place the cells: a content box that grows
  // to fit its rows leaves a grid hung from its top where it was.
  int alignment = static_cast<int>(childAlignment);
  // A flexible grid also takes its cell counts from the box, so there both sizes stay in.
  if (constraint != Constraint::Flexible) {
    if (alignment % 3 == 0) box.x = 0;
    if (alignment / 3 == 0) box.y = 0;
  }
  // Filled by position: the order has to follow the fields of Inputs.
  return {padding,
          cellSize,
          spacing,
          box,
          startCorner,
          startAxis,
          childAlignment,
          constraint,
          constraintCount,
          keepHiddenChildrenCells,
          GetTransform().ChildrenVersion()};
}

void GridLayoutGroup::LateUpdate() {
  if (!laidOut || !(lastLayout == CurrentInputs())) LayoutNow();
}

void GridLayoutGroup::LayoutNow() {
  auto* own = GetGameObject().GetComponent<RectTransform>();
  if (!own) return;
  // Recorded before the check for children, so an empty grid counts as laid out too and LateUpdate
  // leaves it alone.
  laidOut = true;
  lastLayout = CurrentInputs();
  const std::vector<RectTransform*>& children = LaidOutChildren();
  if (children.empty()) return;
  int count = static_cast<int>(children.size());
  Vector2Int cells = CellCounts(count);
  int perMainLine = startAxis == Axis::Horizontal ? cells.x : cells.y;
  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  Vector2 start = BlockStart(cells);

  for (int i = 0; i < count; ++i) {
    int column = startAxis == Axis::Horizontal ? i % perMainLine : i / perMainLine;
    int row = startAxis == Axis::Horizontal ? i / perMainLine : i % perMainLine;
    // Mirrors the column within the block: of 3 columns, the first child takes column 2.
    if (fromRight) column = cells.x - 1 - column;
    if (fromBottom) row = cells.y - 1 - row;
    // On a long grid the boxes come from memory: each is asked for a few boxes ahead.
    if (i + 8 < count) Prefetch(children[static_cast<std::size_t>(i) + 8]);
    RectTransform& child = *children[i];
    child.anchorMin = child.anchorMax = {0, 1};  // cells are placed from the top-left corner
    child.sizeDelta = cellSize;
    float left = start.x + (cellSize.x + spacing.x) * column;
    float top = start.y + (cellSize.y + spacing.y) * row;
    // The anchored position is that of the pivot, with y upward while top runs downward. A 100 x
    // 100 cell at left 110, top 0 with a centred pivot gets (160, -50).
    child.anchoredPosition = {left + cellSize.x * child.pivot.x, -top - cellSize.y * (1 - child.pivot.y)};
  }
}

bool GridLayoutGroup::ChildrenNear(Rect area, std::vector<const Transform*>& out) const {
  auto* own = GetGameObject().GetComponent<RectTransform>();
  if (!own || !laidOut || !(lastLayout == CurrentInputs())) return false;
  const std::vector<RectTransform*>& children = LaidOutChildren();
  Vector2 pitch = cellSize + spacing;
  if (listedHasOthers || pitch.x <= 0 || pitch.y <= 0) return false;
  // Canvas units as drawn are the box's own only while nothing up to the canvas turns or scales.
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    if (t->GetGameObject().GetComponent<Canvas>()) break;
    if (t->LocalScale() != Vector3(1) || t->LocalRotation() != Math::Identity()) return false;
  }
  int count = static_cast<int>(children.size());
  // True with nothing added tells the canvas that there is nothing to visit.
  if (count == 0) return true;
  Vector2Int cells = CellCounts(count);
  Vector2 start = BlockStart(cells);
  Rect box = own->CanvasRect();
  // Visual columns from the left whose grown cells reach into the area, and rows from the top.
  float left0 = box.min.x + start.x, top0 = box.max.y - start.y;
  // Rounded outward, so a line too many may be taken but none too few. With cells of 100, a pitch
  // of 110, left0 at 0 and an area from 400 to 700, this gives floor(200 / 110) = 1 and the next
  // line ceil(800 / 110) = 8.
  int firstColumn = static_cast<int>(std::floor((area.min.x - left0 - 2 * cellSize.x) / pitch.x));
  int lastColumn = static_cast<int>(std::ceil((area.max.x - left0 + cellSize.x) / pitch.x));
  int firstRow = static_cast<int>(std::floor((top0 - area.max.y - 2 * cellSize.y) / pitch.y));
  int lastRow = static_cast<int>(std::ceil((top0 - area.min.y + cellSize.y) / pitch.y));
  firstColumn = std::max(firstColumn, 0);
  lastColumn = std::min(lastColumn, cells.x - 1);
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, cells.y - 1);
  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  int perMainLine = startAxis == Axis::Horizontal ? cells.x : cells.y;
  std::vector<int> near;
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column) {
      // The same mirroring as in LayoutNow, which undoes itself when applied twice.
      int c = fromRight ? cells.x - 1 - column : column;
      int r = fromBottom ? cells.y - 1 - row : row;
      int index = startAxis == Axis::Horizontal ? r * perMainLine + c : c * perMainLine + r;
      // The last line may be only partly filled.
      if (index < count) near.push_back(index);
    }
  // Sibling order, which is the order the cells were filled in.
  std::sort(near.begin(), near.end());
  for (int index : near) out.push_back(&children[static_cast<std::size_t>(index)]->GetTransform());
  return true;
}

}  // namespace Platform
