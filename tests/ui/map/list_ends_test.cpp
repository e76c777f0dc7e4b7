// Both recycled lists of the menu, dragged by a finger from one end of the list to the other and
// pulled past each end: the items ride the content, the viewport stays filled, and a release
// moves nothing it should not.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "scenes/menu_lists.h"
#include "ui/map/endless_scroll.h"
#include "ui/map/endless_scroll2.h"
#include "ui/map/menu_list_fixture.h"

namespace {
using namespace Platform;

struct ListCase {
  const char* name;
  std::function<GameObject&(GameObject&)> build;
  int total;  // the list's numbers run from 1 to this
};

class ListEndsTest : public TestSupport::MenuListTest, public ::testing::WithParamInterface<ListCase> {
 protected:
  void SetUp() override {
    MenuListTest::SetUp();
    LoadList(GetParam().build);
    Frames(2);  // seeded
    scroll = panel->GetComponentInChildren<ScrollRect>();
    grid = panel->GetComponentInChildren<GridLayoutGroup>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(grid, nullptr);
  }

  // The numbers shown whose cells lie in the viewport, even in part.
  std::vector<int> InView() {
    grid->LayoutNow();
    Rect view = scroll->Viewport()->CanvasRect();
    std::vector<int> numbers;
    for (const Transform* child : grid->GetTransform().Children()) {
      if (!child->GetGameObject().ActiveSelf()) continue;
      Rect cell = child->GetGameObject().GetComponent<RectTransform>()->CanvasRect();
      if (cell.max.y > view.min.y && cell.min.y < view.max.y)
        numbers.push_back(std::stoi(child->GetGameObject().GetComponentInChildren<Text>(true)->GetText()));
    }
    return numbers;
  }
  bool Shows(int number) {
    auto numbers = InView();
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
  }

  // What must hold after every frame: the items' bottom padding never below zero (they stand on
  // it; the top one is not used by a grid that grows up from the bottom), a content at least as tall as
  // its viewport, and the viewport filled wherever the content covers it (a pull past an end
  // leaves the rubber band's gap beyond that end only).
  void ExpectSound(const std::string& when) {
    grid->LayoutNow();
    EXPECT_GE(grid->padding.bottom, 0) << when;
    Rect view = scroll->Viewport()->CanvasRect(), content = scroll->content->CanvasRect();
    EXPECT_GE(content.Size().y + 0.01f, view.Size().y) << when << ": the content is shorter than its viewport";
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const Transform* child : grid->GetTransform().Children()) {
      if (!child->GetGameObject().ActiveSelf()) continue;
      Rect cell = child->GetGameObject().GetComponent<RectTransform>()->CanvasRect();
      low = std::min(low, cell.min.y);
      high = std::max(high, cell.max.y);
    }
    bool firstShown = Shows(1), lastShown = Shows(GetParam().total);
    // The list's first number lies at the bottom, its last at the top: only there may a gap show.
    if (!firstShown && content.min.y <= view.min.y) {
      EXPECT_LE(low, view.min.y + 0.01f) << when << ": blank at the bottom";
    }
    if (!lastShown && content.max.y >= view.max.y) {
      EXPECT_GE(high, view.max.y - 0.01f) << when << ": blank at the top";
    }
  }

  // Drags the held finger by travel in 50-unit frames, checking that the items that stay move
  // exactly as far as the content and that everything is sound.
  void Drag(float travel, const std::string& what) {
    int steps = static_cast<int>(std::abs(travel) / 50);
    for (int i = 0; i < steps; ++i) {
      grid->LayoutNow();
      auto before = Placements(grid->GetTransform());
      float from = scroll->content->anchoredPosition.y;
      MoveBy({0, travel / static_cast<float>(steps)});
      grid->LayoutNow();
      auto placed = Placements(grid->GetTransform());
      std::map<std::string, Vector2> after(placed.begin(), placed.end());
      float shift = scroll->content->anchoredPosition.y - from;
      for (const auto& [label, at] : before)
        if (after.count(label)) {
          ASSERT_NEAR(after.at(label).y, at.y + shift, 0.01f) << what << ": item " << label;
        }
      ExpectSound(what);
      if (HasFailure()) return;
    }
  }

  // Holds still, lifts the finger and lets the list come to rest.
  void Release(const std::string& what) {
    for (int i = 0; i < 30; ++i) MoveBy({0, 0});
    Up();
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      ExpectSound(what + ", after the release");
      if (HasFailure()) return;
    }
  }

  // A drag that ends where it began: nothing may move, at the release or after it.
  void StillTouch(const std::string& what) {
    grid->LayoutNow();
    auto before = Placements(grid->GetTransform());
    Grab();  // the drag begins here
    MoveBy({0, 20});
    MoveBy({0, -20});
    Release(what);
    grid->LayoutNow();
    auto after = Placements(grid->GetTransform());
    ASSERT_EQ(after.size(), before.size()) << what << ": a touch without a move changed the items shown";
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i].first, before[i].first) << what;
      EXPECT_NEAR(after[i].second.y, before[i].second.y, 0.01f)
          << what << ": a touch without a move shifted item " << after[i].first;
    }
  }

  ScrollRect* scroll = nullptr;
  GridLayoutGroup* grid = nullptr;
};

TEST_P(ListEndsTest, ScrollsToEachEndAndBackAsOftenAsOneLikes) {
  const float rowTravel = grid->cellSize.y + grid->spacing.y;
  const float toTheEnd = rowTravel * static_cast<float>(GetParam().total / grid->constraintCount + 2);
  for (int round = 0; round < 2; ++round) {
    std::string on = "round " + std::to_string(round + 1) + " toward the last number";
    Grab();
    Drag(-toTheEnd - 600, on);  // a pull past the end
    Release(on);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(Shows(GetParam().total)) << on << ": the last number is not in view";
    StillTouch(on);

    std::string back = "round " + std::to_string(round + 1) + " back toward 1";
    Grab();
    Drag(toTheEnd + 600, back);  // and past the start
    Release(back);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(Shows(1)) << back << ": the first number is not in view";
    StillTouch(back);
  }
}

INSTANTIATE_TEST_SUITE_P(MenuLists, ListEndsTest,
                         ::testing::Values(ListCase{"Numbers", Scenes::MenuLists::BuildEndlessList, 235},
                                           ListCase{"MoreNumbers", Scenes::MenuLists::BuildRecyclingList, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
