/*
 * Puts 40 made-up levels into the static level list, loads the menu's level list over them and
 * checks its buttons, what a click does and how far it scrolls. The buttons are built in the first
 * frame, replacing the samples in the scene, and need a second one for layout before their drawn
 * boxes can be used. Button i stands for level i throughout, so tests compare the two by index.
 */
#include "ui/map/level_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/data/level.h"
#include "platform/ui/button.h"
#include "scenes/menu_lists.h"
#include "ui/map/level_button.h"
#include "ui/map/menu_list_fixture.h"

namespace {
using namespace Platform;
using Gameplay::Data::Level;
using Gameplay::Data::LevelPtr;
using UI::Map::LevelButton;
using UI::Map::LevelSelection;

// The menu's plain level list over a list of 40 levels named "L00" to "L39".
class LevelSelectionTest : public TestSupport::MenuListTest {
 protected:
  void SetUp() override {
    MenuListTest::SetUp();
    for (int i = 0; i < 40; ++i) {
      auto level = std::make_shared<Level>();
      // Pads to two digits, so 7 gives "L07" and 12 gives "L12".
      level->Name = (i < 10 ? "L0" : "L") + std::to_string(i);
      levels.push_back(level);
    }
    // Comes before the list is loaded, as the list makes its buttons from these levels.
    Level::SetLevelsForTests(levels);
    Level::SelectedLevel = nullptr;
    // An empty scene is enough for the click to have somewhere to go.
    engine.RegisterScene("Game", [](Scene&) {});
    LoadList(Scenes::MenuLists::BuildLevelList);
    selection = engine.FindObjectOfType<LevelSelection>();
    ASSERT_NE(selection, nullptr);
  }
  void TearDown() override {
    // The levels and the selected one are static and would carry over into the next test.
    Level::UnloadLevels();
    Level::SelectedLevel = nullptr;
  }
  // Valid from the first frame on, for an index below the number of levels.
  LevelButton& ButtonAt(int i) const {
    return *selection->ButtonGrid->GetChild(i)->GetGameObject().GetComponent<LevelButton>();
  }

  std::vector<LevelPtr> levels;
  LevelSelection* selection = nullptr;
};

TEST_F(LevelSelectionTest, TheSampleChildrenGiveWayToOneButtonPerLevel) {
  ASSERT_EQ(selection->ButtonGrid->ChildCount(), 3) << "the scene's sample buttons";
  // Gathered before the frame that removes them. Afterwards the pointers are only compared, not
  // followed.
  std::vector<GameObject*> samples;
  for (Transform* child : selection->ButtonGrid->Children()) samples.push_back(&child->GetGameObject());
  Frames(1);
  ASSERT_EQ(selection->ButtonGrid->ChildCount(), 40);
  for (int i = 0; i < 40; ++i) {
    LevelButton& button = ButtonAt(i);
    EXPECT_EQ(button.LevelNumberText->GetText(), std::to_string(i + 1));
    EXPECT_EQ(button.LevelToLoad, levels[i]);
    EXPECT_TRUE(button.GetGameObject().GetComponent<Button>()->Interactable()) << "no level is locked";
    for (GameObject* sample : samples) EXPECT_NE(&button.GetGameObject(), sample);
  }
  EXPECT_TRUE(selection->LevelButtonPrefab->GetTransform().Parent() != selection->ButtonGrid)
      << "the template stays where it was";
}

TEST_F(LevelSelectionTest, AClickOnAButtonPlaysItsLevelAtOnce) {
  Frames(2);  // built, then laid out and sized
  LevelButton& sixth = ButtonAt(5);
  Rect box = sixth.GetGameObject().GetComponent<RectTransform>()->DrawnRect();
  Down(box.Center());
  Up();
  // The choice is made on release, but the scene changes only with the next frame.
  EXPECT_EQ(Level::SelectedLevel, levels[5]);
  Frames(1);
  EXPECT_EQ(engine.ActiveScene().Name(), "Game");
}

TEST_F(LevelSelectionTest, TheListScrollsToItsLastButton) {
  Frames(2);
  auto* scroll = selection->GetGameObject().GetComponentInChildren<ScrollRect>();
  // 10 rows of 200 with 40 between and 40 above and below.
  EXPECT_EQ(scroll->content->sizeDelta.y, 10 * 200 + 9 * 40 + 80);
  // Zero on the vertical axis is the bottom of the content, which is 2440 high for 40 buttons in
  // rows of 4.
  scroll->SetNormalizedPosition({0, 0});
  Frames(1);
  Rect last = ButtonAt(39).GetGameObject().GetComponent<RectTransform>()->DrawnRect();
  Rect view = scroll->Viewport()->DrawnRect();
  EXPECT_GE(last.min.y, view.min.y);
  EXPECT_LE(last.max.y, view.max.y);
}

}  // namespace
