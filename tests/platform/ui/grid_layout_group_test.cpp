/*
 * Lays five children out in a grid and checks which cell each one lands in. The fixture keeps the
 * box, the grid and the children in creation order, and turns canvas rectangles back into column
 * and row numbers. Some tests call LayoutNow for an immediate result; others change a setting and
 * step the runner, to show that the grid notices the change by itself at the frame's end. The
 * numbers depend on the fixture's cell size, spacing and padding.
 */
#include "platform/ui/grid_layout_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui_fixture.h"

namespace {
using namespace Platform;
using Corner = GridLayoutGroup::Corner;
using Axis = GridLayoutGroup::Axis;

// Five children in a 1000 x 1000 box, two columns of 100 x 50 cells, 10 x 20 apart.
class GridLayoutTest : public TestSupport::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    box = &Box("Grid", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    grid = &box->GetGameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    // The order is left, right, top, bottom, so this is 5 from the left and 7 from the top.
    grid->padding = {5, 0, 7, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    // The children start stretched, shifted by 3 and with another size, so a child the layout
    // missed would not pass for a placed one.
    for (int i = 0; i < 5; ++i)
      children.push_back(
          &Box("Item" + std::to_string(i), {0, 0}, {1, 1}, {0.5f, 0.5f}, {3, 3}, {1, 1}, &box->GetGameObject()));
  }
  // The cell a child was put in: column from the left, row from the top.
  Vector2Int CellOf(const RectTransform& child) const {
    Rect r = child.CanvasRect();
    Rect outer = box->CanvasRect();
    // Cells repeat every 100 + 10 across and 50 + 20 down. Canvas y grows upward, so rows are
    // measured from the top edges. This holds only while the block sits at the upper left and the
    // fixture's cell size and spacing are unchanged.
    float left = r.min.x - outer.min.x - grid->padding.left;
    float top = outer.max.y - r.max.y - grid->padding.top;
    return {static_cast<int>(std::lround(left / 110)), static_cast<int>(std::lround(top / 70))};
  }
  std::vector<Vector2Int> Cells() const {
    std::vector<Vector2Int> cells;
    for (auto* child : children) cells.push_back(CellOf(*child));
    return cells;
  }

  RectTransform* box = nullptr;
  GridLayoutGroup* grid = nullptr;
  std::vector<RectTransform*> children;
};

TEST_F(GridLayoutTest, ChildrenFillCellsInSiblingOrderFromTheStartCorner) {
  struct Case {
    Corner corner;
    Axis axis;
    std::vector<Vector2Int> cells;
  };
  // Five children in two columns need three rows. From a lower corner the first child is in row 2
  // and rows fill upward; from a right corner column 1 fills first. The vertical axis fills a
  // whole column of three before the next one.
  const Case cases[] = {
      {Corner::UpperLeft, Axis::Horizontal, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
      {Corner::UpperRight, Axis::Horizontal, {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}}},
      {Corner::LowerLeft, Axis::Horizontal, {{0, 2}, {1, 2}, {0, 1}, {1, 1}, {0, 0}}},
      {Corner::LowerRight, Axis::Horizontal, {{1, 2}, {0, 2}, {1, 1}, {0, 1}, {1, 0}}},
      {Corner::UpperLeft, Axis::Vertical, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->LayoutNow();
    EXPECT_EQ(Cells(), c.cells) << static_cast<int>(c.corner) << "/" << static_cast<int>(c.axis);
  }
  EXPECT_EQ(children[0]->Size(), Vector2(100, 50)) << "every child takes the cell's size";
}

TEST_F(GridLayoutTest, SiblingOrderDecidesTheCells) {
  children.back()->GetTransform().SetAsFirstSibling();
  runner.Step();  // laid out again at the end of the frame
  // The vector keeps the creation order, so its last entry is now the first sibling and
  // children[0] the second.
  EXPECT_EQ(CellOf(*children.back()), Vector2Int(0, 0));
  EXPECT_EQ(CellOf(*children[0]), Vector2Int(1, 0));
}

TEST_F(GridLayoutTest, AnyChangeTheLayoutDependsOnIsLaidOutAtTheFramesEnd) {
  struct Case {
    std::string name;
    std::function<void()> change;
    std::vector<Vector2Int> cells;
  };
  const Case cases[] = {
      {"nothing changed", [] {}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
      {"a child hidden",
       [this] { children[1]->GetGameObject().SetActive(false); },
       {{0, 0}, {1, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"a child gone",
       [this] {
         // The object goes only at the end of the frame, but its pointer must leave the list now,
         // since Cells reads every entry later. The list then starts with the former second child.
         engine.Destroy(children[0]->GetGameObject());
         children.erase(children.begin());
       },
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"three columns", [this] { grid->constraintCount = 3; }, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {"the start corner",
       [this] { grid->startCorner = Corner::UpperRight; },
       {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}}},
  };
  for (const Case& c : cases) {
    if (box) engine.Destroy(box->GetGameObject());
    // SetUp appends to this list, so pointers to the destroyed grid's children have to go first.
    children.clear();
    SetUp();  // a fresh grid beside the old one's canvas
    // Lets the fresh grid settle, so that what the next steps show comes from the change alone. In
    // the hidden-child case the hidden one simply stays in its old cell, which is why (1, 0) is
    // expected twice.
    runner.Step();
    c.change();
    runner.Step();
    runner.Step();  // a child destroyed goes at the end of the first frame
    EXPECT_EQ(Cells(), c.cells) << c.name;
  }
  // Laid out in a frame in which a setting changed, however often nothing changes after.
  grid->cellSize = {200, 50};
  runner.Step();
  EXPECT_EQ(children[0]->Size(), Vector2(200, 50));
}

TEST_F(GridLayoutTest, ABlockPlacedByTheBoxsHeightFollowsTheBoxAtTheFramesEnd) {
  // Three rows of 50 with 20 between make a block 190 high, below the top padding of 7.
  for (LayoutAlignment alignment :
       {LayoutAlignment::UpperLeft, LayoutAlignment::MiddleLeft, LayoutAlignment::LowerLeft}) {
    grid->childAlignment = alignment;
    // Only the box's height changes between the two steps; no grid setting does, so the grid has
    // to notice the box itself.
    box->sizeDelta.y = 1000;
    runner.Step();
    box->sizeDelta.y = 2000;
    runner.Step();
    // Whole division by 3 turns the alignment into its row, 0, 1 or 2, and so into a share of 0,
    // 0.5 or 1 of the free height. For the middle that is 7 + 1803 * 0.5 = 908.5, for the lower
    // one 1810.
    float share = static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
    float expected = 7 + (2000 - 190 - 7) * share;
    EXPECT_FLOAT_EQ(box->CanvasRect().max.y - children[0]->CanvasRect().max.y, expected) << static_cast<int>(alignment);
  }
}

TEST_F(GridLayoutTest, TheAlignmentPlacesTheBlockInsideThePadding) {
  grid->padding = {5, 15, 7, 30};
  struct Case {
    LayoutAlignment alignment;
    Vector2 firstCellTopLeft;  // from the box's top-left corner, rightward and downward
  };
  // The block is 210 x 190 inside 1000 x 1000.
  for (const Case& c : {Case{LayoutAlignment::UpperLeft, {5, 7}}, Case{LayoutAlignment::LowerRight, {775, 780}},
                        Case{LayoutAlignment::MiddleCenter, {390, 393.5f}}}) {
    // For the lower right, 1000 - 15 - 210 = 775 and 1000 - 30 - 190 = 780. For the middle, half
    // the free space is added to the near padding: 5 + 770 / 2 = 390 and 7 + 773 / 2 = 393.5.
    grid->childAlignment = c.alignment;
    grid->LayoutNow();
    Rect r = children[0]->CanvasRect();
    Rect outer = box->CanvasRect();
    EXPECT_EQ(Vector2(r.min.x - outer.min.x, outer.max.y - r.max.y), c.firstCellTopLeft)
        << static_cast<int>(c.alignment);
  }
}

TEST_F(GridLayoutTest, ALowerGridRestsOnItsBottomPadding) {
  grid->startCorner = Corner::LowerLeft;
  grid->childAlignment = LayoutAlignment::LowerLeft;
  // A negative padding is allowed and pushes the bottom row below the box's edge, here by 250.
  for (int bottom : {0, 250, -250}) {
    grid->padding.bottom = bottom;
    grid->LayoutNow();
    EXPECT_FLOAT_EQ(children[0]->CanvasRect().min.y, box->CanvasRect().min.y + bottom) << bottom;
  }
}

TEST_F(GridLayoutTest, HiddenChildrenGiveUpTheirCellsUnlessTheGridKeepsThem) {
  children[1]->GetGameObject().SetActive(false);
  grid->LayoutNow();
  // The hidden second child is skipped, so the third moves up into its cell; with the cells kept,
  // it goes back to the second row.
  EXPECT_EQ(CellOf(*children[2]), Vector2Int(1, 0));

  grid->keepHiddenChildrenCells = true;
  grid->LayoutNow();
  EXPECT_EQ(CellOf(*children[2]), Vector2Int(0, 1));
  EXPECT_EQ(CellOf(*children[1]), Vector2Int(1, 0));
}

TEST_F(GridLayoutTest, TheConstraintSetsColumnsOrRows) {
  struct Case {
    GridLayoutGroup::Constraint constraint;
    int count;
    float boxWidth;
    Vector2Int cells;
  };
  using C = GridLayoutGroup::Constraint;
  // Flexible: as many 100-wide columns 10 apart as fit in the width less the padding's 5.
  for (const Case& c : {Case{C::FixedColumnCount, 3, 1000, {3, 2}}, Case{C::FixedRowCount, 2, 1000, {3, 2}},
                        Case{C::FixedColumnCount, 9, 1000, {5, 1}}, Case{C::Flexible, 0, 325, {3, 2}},
                        Case{C::Flexible, 0, 324, {2, 3}}}) {
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    box->sizeDelta.x = c.boxWidth;
    // The counts follow the current settings without a layout. Five children in two rows need
    // three columns, and nine columns are cut to the five children. Flexible, 325 - 5 = 320 just
    // holds 3 * 100 + 2 * 10, while one unit less leaves two columns.
    EXPECT_EQ(grid->CellCounts(), c.cells) << static_cast<int>(c.constraint) << " " << c.count << " " << c.boxWidth;
  }
}

}  // namespace
