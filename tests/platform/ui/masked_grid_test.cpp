// A long grid seen through a mask: what meets the mask is drawn and hit as ever, what lies far
// outside it is not even looked at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/ui_fixture.h"

namespace {
using namespace Platform;

constexpr int Columns = 4, Count = 400;
constexpr float CellSide = 100;

// A 400 x 400 masked view in the middle of the screen (x 340..740, y 760..1160) over a content
// hung from its top, holding 100 rows of four 100 x 100 cells from its top-left corner.
class MaskedGridTest : public TestSupport::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RectTransform& view = Box("View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    view.GetGameObject().AddComponent<RectMask>();
    content =
        &Box("Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, Count / Columns * CellSide}, &view.GetGameObject());
    auto& grid = content->GetGameObject().AddComponent<GridLayoutGroup>();
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = Columns;
    grid.cellSize = {CellSide, CellSide};
    for (int i = 0; i < Count; ++i) {
      RectTransform& cell = Box(Name(i), {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {1, 1}, &content->GetGameObject());
      cell.GetGameObject().AddComponent<Image>(sprite, Color{});
      cells.push_back(&cell);
    }
  }
  static std::string Name(int i) { return "Cell " + std::to_string(i); }
  static bool Meets(Rect a, Rect b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  }

  const Rect view{{340, 760}, {740, 1160}};
  SpritePtr sprite = std::make_shared<Sprite>(Sprite{"cell"});
  RectTransform* content = nullptr;
  std::vector<RectTransform*> cells;
};

TEST_F(MaskedGridTest, CellsMeetingTheMaskAreDrawnInOrderAndFarOnesAreLeftOut) {
  struct Case {
    std::string name;
    float scrolled;                          // how far the content has risen
    std::function<void()> before = nullptr;  // done after the layout, before drawing
    bool farCellsLeftOut = true;
  };
  const Case cases[] = {
      {"the top rows", 0},
      {"between rows", 2550},
      {"the last rows", 9600},
      {"a turned-down scale draws every cell that meets the mask", 2550,
       [this] {
         content->GetTransform().SetLocalScale({1, 0.5f, 1});
       },
       false},
      {"a child put first after the layout draws from the cells as they stand", 2550,
       [this] {
         Box("New", {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {1, 1}, &content->GetGameObject())
             .GetTransform()
             .SetAsFirstSibling();
       },
       false},
  };
  for (const Case& c : cases) {
    content->GetTransform().SetLocalScale({1, 1, 1});
    content->anchoredPosition.y = c.scrolled;
    runner.Step();
    if (c.before) c.before();
    DrawList list = BuildDrawList(engine);
    for (int i = 0; i < Count; ++i) {
      bool drawn = list.FindByObject(Name(i)) != nullptr;
      if (Meets(cells[i]->DrawnRect(), view)) EXPECT_TRUE(drawn) << c.name << ": " << Name(i) << " shows";
      Rect grown = cells[i]->CanvasRect();
      grown.min -= Vector2(2 * CellSide);
      grown.max += Vector2(2 * CellSide);
      if (c.farCellsLeftOut && !Meets(grown, view)) EXPECT_FALSE(drawn) << c.name << ": " << Name(i) << " is far";
    }
    int previous = -1;
    for (const DrawItem& item : list.items) {
      if (item.objectName.rfind("Cell ", 0) != 0) continue;
      int index = std::stoi(item.objectName.substr(5));
      EXPECT_GT(index, previous) << c.name << ": cells are drawn in sibling order";
      previous = index;
    }
  }
}

TEST_F(MaskedGridTest, APointOnAScrolledCellHitsThatCell) {
  for (auto* cell : cells) cell->GetGameObject().GetComponent<Image>()->raycastTarget = true;
  const float scrolled = 5000;
  content->anchoredPosition.y = scrolled;
  runner.Step();
  const Vector2 point(590, 1010);
  // Columns from the view's left edge, rows down from the content's risen top.
  int column = static_cast<int>((point.x - view.min.x) / CellSide);
  int row = static_cast<int>((view.max.y + scrolled - point.y) / CellSide);
  GameObject* hit = canvas->GetComponent<Canvas>()->Raycast(point);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Name(), Name(row * Columns + column));
  EXPECT_EQ(canvas->GetComponent<Canvas>()->Raycast({590, 1300}), nullptr) << "above the mask nothing is hit";
}

}  // namespace
