/*
 * Checks a list that shows many numbers with a small pool of items, moving whole rows from one end
 * to the other as the content scrolls. Scrolling on makes the content's y negative; a change of
 * row becomes a call to Permutate, which relabels the items that go round and adjusts padding and
 * height so the others stay put. The tests set the position, call Permutate directly or drag with
 * a finger, then compare labels, paddings and placements. Seed must run first, since the pool is
 * not built while the scene loads.
 */
#include "ui/map/endless_scroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "scenes/menu_lists.h"
#include "ui/map/menu_list_fixture.h"

namespace {
using namespace Platform;
using UI::Map::EndlessScroll;

// The menu's endless list: 3 columns, a viewport 1000 high, cells 200 high 50 apart.
class EndlessScrollTest : public TestSupport::MenuListTest {
 protected:
  // Runs no frame, so a test can still look at the list before it has seeded.
  void SetUp() override {
    MenuListTest::SetUp();
    LoadList(Scenes::MenuLists::BuildEndlessList);
    list = engine.FindObjectOfType<EndlessScroll>();
    ASSERT_NE(list, nullptr);
  }
  // One frame for the wait before seeding and one for the seeding itself.
  void Seed() { Frames(2); }
  const Transform& Grid() const { return list->grid->GetTransform(); }
  float ContentHeight() const { return list->Content()->sizeDelta.y; }

  EndlessScroll* list = nullptr;
};

TEST_F(EndlessScrollTest, SeedingBuildsAPoolForTheViewportPlusThreeRows) {
  Frames(1);  // the seeding waits one frame
  EXPECT_EQ(list->ItemCount(), 0);
  Seed();
  // A row is a cell of 200 and its gap of 50. The viewport of 1000 holds 4 of them; with 3 more
  // that makes 7 rows of 3, or 21 items. The content is one row higher than the pool.
  EXPECT_EQ(list->RowHeight(), 250);
  EXPECT_EQ(list->ItemCount(), 21) << "3 columns of (4 visible + 3) rows";
  EXPECT_EQ(list->LastAdded(), 21);
  EXPECT_EQ(Labels(Grid()), Numbers(1, 21));
  EXPECT_EQ(ContentHeight(), 2000) << "8 rows of 250";
  // Object names count from 0, while the labels count from 1.
  EXPECT_EQ(Grid().GetChild(0)->GetGameObject().Name(), "0");
  EXPECT_EQ(Grid().GetChild(20)->GetGameObject().Name(), "20");
  EXPECT_EQ(Grid().ChildCount(), 21) << "the template is gone";
}

TEST_F(EndlessScrollTest, TheRowIsTheContentsHeightInRowsRoundedUp) {
  Seed();
  struct Case {
    float contentY;
    int row;
  };
  // The row is y / 250 rounded towards positive infinity: 100 gives 0.4 and so row 1, -100 gives
  // -0.4 and so row 0, -300 gives -1.2 and so row -1.
  for (const Case& c : {Case{0, 0}, Case{0.4f * 250, 1}, Case{250, 1}, Case{-0.4f * 250, 0}, Case{-1.2f * 250, -1}}) {
    list->Content()->anchoredPosition.y = c.contentY;
    list->UpdateCurrentRow();
    EXPECT_EQ(list->CurrentRow(), c.row) << c.contentY;
  }
}

TEST_F(EndlessScrollTest, APermutationMovesWholeRowsAndKeepsTheMomentum) {
  Seed();
  // Gives the step back some top padding to take off, as moving on adds none there.
  list->grid->padding.top = 500;
  struct Case {
    int delta;
    std::vector<std::string> labels;
    int bottom, top;
    float height;
  };
  const Case cases[] = {
      {2, Numbers(7, 27), 500, 500, 2500},   // two rows to the end with the next numbers
      {0, Numbers(7, 27), 500, 500, 2500},   // nothing moves
      {-1, Numbers(4, 24), 250, 250, 2250},  // one row back to the front, off both paddings
  };
  // The cases build on each other. Two rows on add 500 to the bottom padding and to the height of
  // 2000; one row back then takes 250 off both paddings and off the height, leaving 2250.
  for (const Case& c : cases) {
    list->Scroll()->SetVelocity({0, -730});
    list->Permutate(c.delta);
    EXPECT_EQ(list->Scroll()->Velocity(), Vector2(0, -730)) << c.delta;
    EXPECT_EQ(Labels(Grid()), c.labels) << c.delta;
    EXPECT_EQ(list->grid->padding.bottom, c.bottom) << c.delta;
    EXPECT_EQ(list->grid->padding.top, c.top) << c.delta;
    EXPECT_EQ(ContentHeight(), c.height) << c.delta;
  }
  // 21 and two rows make 27, less the one row taken back.
  EXPECT_EQ(list->LastAdded(), 24);
}

TEST_F(EndlessScrollTest, ItemsPastTheLastNumberHideAndShowAgainAtTheFront) {
  Seed();
  // 71 rows of 3 are 213 items, and 21 + 213 = 234, one short of the last number, 235.
  list->Permutate(71);  // 213 items on: the pool shows 214 to 234
  EXPECT_EQ(Labels(Grid()), Numbers(214, 234));
  // The new row would be 235 to 237. The two past the end keep their labels but are hidden, so the
  // pool stays whole and can be turned back.
  list->Permutate(1);
  EXPECT_EQ(Labels(Grid()), Join(Numbers(217, 235), Hidden({"236", "237"})));
  list->Permutate(-1);
  EXPECT_EQ(Labels(Grid()), Numbers(214, 234));
}

TEST_F(EndlessScrollTest, NumbersBeforeTheFirstAreHiddenAsThosePastTheLast) {
  Seed();
  // Nothing stops a direct call from going before the start: the last row, 19 to 21, becomes -2 to
  // 0 at the front and is hidden.
  list->Permutate(-1);
  EXPECT_EQ(Labels(Grid()), Join(Hidden({"-2", "-1", "0"}), Numbers(1, 18)));
  list->Permutate(1);
  EXPECT_EQ(Labels(Grid()), Numbers(1, 21)) << "brought round to the end, they show again";
}

TEST_F(EndlessScrollTest, ScrollingByRowsPermutesUntilTheEndOfTheList) {
  Seed();
  list->Content()->anchoredPosition.y = -1.5f * 250;  // row -1: one row to the end
  Frames(1);
  EXPECT_EQ(list->LastAdded(), 24);
  EXPECT_EQ(list->CurrentRow(), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Information, "1"));

  // 24 + 70 * 3 = 234 is still below 235, so the next change of row is carried out and ends at
  // 237.
  list->Permutate(70);  // 234: the last change that is still followed
  list->Content()->anchoredPosition.y = -2.5f * 250;
  Frames(1);
  EXPECT_EQ(list->LastAdded(), 237);
  list->Content()->anchoredPosition.y = -4.5f * 250;  // at the end scrolling on moves nothing
  Frames(1);
  EXPECT_EQ(list->LastAdded(), 237);
  // Going back to row 0 returns two rows, 237 - 6 = 231. They are counted from row -2, where the
  // last shift took place; the scrolling past the end did not count.
  list->Content()->anchoredPosition.y = 0;  // and scrolling back brings the earlier rows back
  Frames(1);
  EXPECT_EQ(list->LastAdded(), 231);
  EXPECT_EQ(list->CurrentRow(), 0);
}

TEST_F(EndlessScrollTest, ItemsThatStayDoNotMoveWhenTheListScrollsOn) {
  Seed();
  Frames(1);
  auto before = Placements(Grid());
  list->Content()->anchoredPosition.y = -1.5f * 250;
  Frames(2);
  auto moved = Placements(Grid());
  std::map<std::string, Vector2> after(moved.begin(), moved.end());
  Vector2 shift(0, -1.5f * 250);
  for (const auto& [label, at] : before) {
    // Numbers 1 to 3 now read 22 to 24, so their old labels are no longer in the map and at()
    // would throw.
    if (std::stoi(label) <= 3) continue;  // the row that went round
    EXPECT_EQ(after.at(label), at + shift) << label;
  }
  // With 3 columns, 22 takes the same column as 19, one row further up.
  EXPECT_EQ(after.at("22").y, after.at("19").y + 250) << "the new row lands above the last one";
}

TEST_F(EndlessScrollTest, ItemsRideTheContentWhenTheFingerScrollsEitherWay) {
  Seed();
  struct Leg {
    float travel;  // of the finger; down brings the later numbers
    int lastAdded;
  };
  // Four rows on, three back and two on again in one drag; then, after the release, two rows back, which
  // still have their room below the items.
  const std::vector<std::vector<Leg>> drags = {{{-1000, 33}, {750, 24}, {-500, 30}}, {{500, 24}}};
  // A row is 250 of travel and 3 numbers: 21 + 12 = 33, then 33 - 9 = 24, then 24 + 6 = 30, and in
  // the second drag 30 - 6 = 24.
  for (const auto& drag : drags) {
    Grab();
    for (const Leg& leg : drag) {
      DragChecking(*list->Scroll(), *list->grid, leg.travel);
      EXPECT_EQ(list->LastAdded(), leg.lastAdded) << leg.travel;
    }
    ReleaseChecking(*list->Scroll(), *list->grid);
    // After the first drag 30 is the last number, so 3 rows lie before the pool and 750 of padding
    // stands in for them.
    EXPECT_EQ(list->grid->padding.bottom, (list->LastAdded() - 21) / 3 * 250) << "the rows before the pool";
  }
}

TEST_F(EndlessScrollTest, TheEndOfADragFoldsOnlyThePaddingBeyondTheRowsBeforeThePool) {
  Seed();
  list->Content()->anchoredPosition.y = -1.5f * 250;
  Frames(1);
  ASSERT_EQ(list->grid->padding.bottom, 250);  // the one row before the pool
  // 100 more than the one row before the pool accounts for. The release must take off just that: y
  // goes from -375 to -275 to make up for it, which is still row -1, so no row goes round.
  list->grid->padding.bottom += 100;
  list->Scroll()->SetVelocity({0, -400});
  PointerEventData data;
  list->OnEndDrag(data);
  EXPECT_EQ(list->grid->padding.bottom, 250);
  EXPECT_EQ(list->Content()->anchoredPosition.y, -1.5f * 250 + 100);
  EXPECT_EQ(ContentHeight(), 2250 - 100);
  EXPECT_EQ(list->CurrentRow(), -1);
  EXPECT_EQ(list->Scroll()->Velocity(), Vector2(0, -400)) << "the velocity is left alone";
}

TEST_F(EndlessScrollTest, AFingerDraggingTheListRecyclesItsRows) {
  Seed();
  Down({540, 1300});
  MoveBy({0, -20});
  MoveBy({0, -600}, 20);
  // Holds the finger still for a while before it lifts.
  for (int i = 0; i < 10; ++i) MoveBy({0, 0});
  Up();
  // How far the list gets is left open. The checks after this tie padding and labels to whatever
  // number was reached.
  EXPECT_GT(list->LastAdded(), 21);
  EXPECT_EQ(list->grid->padding.bottom, (list->LastAdded() - 21) / 3 * 250) << "the rows before the pool";
  std::vector<std::string> shown;
  for (auto& [label, at] : Placements(Grid())) shown.push_back(label);
  EXPECT_EQ(shown, Numbers(list->LastAdded() - 20, list->LastAdded()));
}

class EndlessScrollWithoutTemplateTest : public TestSupport::MenuListTest {};

TEST_F(EndlessScrollWithoutTemplateTest, SaysSoAndDoesNothing) {
  LoadList([](GameObject& parent) -> GameObject& {
    GameObject& panel = Scenes::MenuLists::BuildEndlessList(parent);
    // Cleared while the scene is being built, before the list has run at all.
    panel.GetComponentInChildren<EndlessScroll>(true)->itemPrototypeTransform = nullptr;
    return panel;
  });
  auto* list = engine.FindObjectOfType<EndlessScroll>();
  // One frame more than seeding takes, so an empty list is not merely a list that is still
  // waiting.
  Frames(3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No item prototype!!!"));
  EXPECT_EQ(list->ItemCount(), 0);
  // The list gives up before it takes hold of its scroll view, so later scrolling cannot reach it.
  EXPECT_EQ(list->Scroll(), nullptr);
  auto* scroll = list->GetGameObject().GetComponent<ScrollRect>();
  EXPECT_FALSE(scroll->onValueChanged.HasListeners());
}

}  // namespace
