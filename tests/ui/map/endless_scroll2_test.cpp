#include "ui/map/endless_scroll2.h"

#include <gtest/gtest.h>

#include <map>

#include "scenes/menu_lists.h"
#include "ui/map/menu_list_fixture.h"

namespace {
using namespace Platform;
using UI::Map::EndlessScroll2;

// The menu's recycling list: 4 columns, a viewport 800 high, cells 180 high 20 apart.
class EndlessScroll2Test : public TestSupport::MenuListTest {
 protected:
  void SetUp() override {
    MenuListTest::SetUp();
    LoadList(Scenes::MenuLists::BuildRecyclingList);
    list = engine.FindObjectOfType<EndlessScroll2>();
    ASSERT_NE(list, nullptr);
    Frames(1);
  }
  // Puts the content just inside the given row and tells the list, as the scroll view would.
  void ScrollToRow(int row) {
    list->Content()->anchoredPosition.y = static_cast<float>(row) * 200 - 1;
    list->OnScroll({0, 0});
  }
  const Transform& Grid() const { return list->grid->GetTransform(); }
  float ContentHeight() const { return list->Content()->sizeDelta.y; }

  EndlessScroll2* list = nullptr;
};

TEST_F(EndlessScroll2Test, SeedingBuildsAPoolForTheViewportPlusThreeRows) {
  EXPECT_EQ(list->RowHeight(), 200);
  EXPECT_EQ(list->MaxItemIndex(), 28) << "(4 visible + 3) rows of 4";
  EXPECT_EQ(list->MinItemIndex(), 0);
  EXPECT_EQ(Labels(Grid()), Numbers(1, 28));
  EXPECT_EQ(ContentHeight(), 1580) << "8 rows of 200, less one spacing";
  EXPECT_EQ(Grid().ChildCount(), 28) << "the template is gone";
}

TEST_F(EndlessScroll2Test, RowsGoRoundOnlyOnceTheContentIsTwoRowsDown) {
  ScrollToRow(-1);
  EXPECT_EQ(Labels(Grid()), Numbers(1, 28)) << "row 0 to -1 moves nothing";
  ScrollToRow(-2);
  EXPECT_EQ(Labels(Grid()), Numbers(5, 32));
  EXPECT_EQ(list->MinItemIndex(), 4);
  EXPECT_EQ(list->grid->padding.bottom, 200);
  EXPECT_EQ(list->grid->padding.top, -200);
  EXPECT_EQ(ContentHeight(), 1780);
}

TEST_F(EndlessScroll2Test, NoShiftGoesPastTheLastNumber) {
  for (int row = -1; row >= -9; --row) ScrollToRow(row);
  ASSERT_EQ(list->MaxItemIndex(), 60);
  ScrollToRow(-11);  // two rows at once: 8 items, 61 to 68, the last four hidden
  EXPECT_EQ(Labels(Grid()), Join(Numbers(41, 64), Hidden({"65", "66", "67", "68"})));
  EXPECT_EQ(list->MaxItemIndex(), 68);
  ScrollToRow(-13);
  EXPECT_EQ(list->MaxItemIndex(), 68) << "at the end no further shift";
}

TEST_F(EndlessScroll2Test, AtTheStartAShiftDownOnlyLogs) {
  ScrollToRow(1);
  EXPECT_TRUE(log.Contains(LogLevel::Information, "Test"));
  EXPECT_EQ(Labels(Grid()), Numbers(1, 28));
  EXPECT_EQ(list->MinItemIndex(), 0);
}

TEST_F(EndlessScroll2Test, AShiftDownOfMoreRowsThanLieBeforeThePoolBringsBackOnlyThose) {
  ScrollToRow(-1);
  ScrollToRow(-2);
  ASSERT_EQ(list->MinItemIndex(), 4);
  ScrollToRow(1);  // three rows back at once, with one row before the pool
  EXPECT_EQ(list->MinItemIndex(), 0);
  EXPECT_EQ(Labels(Grid()), Numbers(1, 28));
  EXPECT_EQ(ContentHeight(), 1580);
  EXPECT_GE(list->grid->padding.bottom, 0);
  ScrollToRow(-2);
  EXPECT_EQ(Labels(Grid()), Numbers(5, 32)) << "on again, one row goes round";
}

TEST_F(EndlessScroll2Test, TheEndOfADragFoldsOnlyThePaddingBeyondTheRowsBeforeThePool) {
  for (int row : {-1, -2, -3}) ScrollToRow(row);
  ASSERT_EQ(list->grid->padding.bottom, 400);
  ASSERT_EQ(list->MinItemIndex(), 8);  // two rows of four before the pool
  list->grid->padding.bottom += 100;   // more than those rows stand on
  float y = list->Content()->anchoredPosition.y;
  list->Scroll()->SetVelocity({0, -1250});
  PointerEventData data;
  list->OnEndDrag(data);
  EXPECT_EQ(list->Scroll()->Velocity(), Vector2(0, -1250));
  EXPECT_EQ(list->grid->padding.bottom, 400);
  EXPECT_EQ(list->Content()->anchoredPosition.y, y + 100);
  EXPECT_EQ(ContentHeight(), 1980 - 100);
  EXPECT_EQ(list->CurrentRow(), -2);  // -601 + 100 is row -2
}

TEST_F(EndlessScroll2Test, ItemsThatStayDoNotMoveWhenRowsGoRoundEitherWay) {
  Frames(1);
  for (int row : {-1, -2, -3, -2}) {
    auto before = Placements(Grid());
    float from = list->Content()->anchoredPosition.y;
    ScrollToRow(row);
    Frames(1);
    auto moved = Placements(Grid());
    std::map<std::string, Vector2> after(moved.begin(), moved.end());
    Vector2 shift(0, list->Content()->anchoredPosition.y - from);
    for (const auto& [label, at] : before)
      if (after.count(label)) {
        EXPECT_EQ(after.at(label), at + shift) << label << " going to row " << row;
      }
  }
}

TEST_F(EndlessScroll2Test, ItemsRideTheContentAndFillTheViewportAcrossDragsEitherWay) {
  struct Leg {
    float travel;  // of the finger; down brings the later numbers
    int maxItemIndex;
  };
  // On, back and on again in one drag; the release folds the padding into the position and must not send rows
  // round; then back a row in a second drag.
  const std::vector<std::vector<Leg>> drags = {{{-900, 40}, {500, 32}, {-300, 36}}, {{250, 32}}};
  for (const auto& drag : drags) {
    Grab();
    for (const Leg& leg : drag) {
      DragChecking(*list->Scroll(), *list->grid, leg.travel);
      EXPECT_EQ(list->MaxItemIndex(), leg.maxItemIndex) << leg.travel;
    }
    ReleaseChecking(*list->Scroll(), *list->grid);
    EXPECT_EQ(list->MaxItemIndex(), drag.back().maxItemIndex) << "rows went round at the release";
  }
}

class EndlessScroll2WithoutTemplateTest : public TestSupport::MenuListTest {};

TEST_F(EndlessScroll2WithoutTemplateTest, SaysSoAndDoesNothing) {
  LoadList([](GameObject& parent) -> GameObject& {
    GameObject& panel = Scenes::MenuLists::BuildRecyclingList(parent);
    panel.GetComponentInChildren<EndlessScroll2>(true)->itemPrototype = nullptr;
    return panel;
  });
  auto* list = engine.FindObjectOfType<EndlessScroll2>();
  Frames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No item prototype!"));
  EXPECT_EQ(list->MaxItemIndex(), 0);
  EXPECT_FALSE(list->GetGameObject().GetComponent<ScrollRect>()->onValueChanged.HasListeners());
}

}  // namespace
