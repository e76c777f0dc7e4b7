/*
 * Checks the map that the menu scene builds from the list of levels and the saved progress. Each
 * test sets up a harness with a number of levels, writes a save if it needs one, loads the scene
 * and steps it; the panel makes its buttons during that step. The results are then compared by
 * index, since button i belongs to level i.
 */
#include "ui/map/map_panel.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "support/game_harness.h"
#include "ui/map/map_button.h"

using namespace Platform;
using Gameplay::Data::Level;
using TestSupport::GameHarness;
using UI::Map::MapButton;
using Type = MapButton::MapButtonType;

namespace {
// The map's buttons in the order of the content's children.
std::vector<MapButton*> MapButtons(Engine& engine) {
  std::vector<MapButton*> buttons;
  auto* panel = engine.FindObjectOfType<UI::Map::MapPanel>();
  // A missing panel, scroll rect or content gives an empty list, so the callers' size checks fail
  // before a button is touched.
  if (!panel || !panel->GetScrollRect() || !panel->GetScrollRect()->content) return buttons;
  for (Transform* child : panel->GetScrollRect()->content->GetTransform().Children())
    if (auto* button = child->GetGameObject().GetComponent<MapButton>()) buttons.push_back(button);
  return buttons;
}

// A hidden container counts as no stars, whatever the switches of the images inside it.
int StarsShown(const MapButton& button) {
  if (!button.starsContainer->ActiveSelf()) return 0;
  int shown = 0;
  for (const Image* star : button.starFill) shown += star->BehaviourEnabled() ? 1 : 0;
  return shown;
}

// A save must be written before this call, since the step already builds the buttons from it.
void OpenMenu(GameHarness& game) {
  game.GetEngine().LoadSceneImmediate("Menu");
  game.Step();
}
}  // namespace

TEST(MapPanelTest, EachLevelGetsTheLookOfItsProgress) {
  struct Case {
    const char* name;
    int currentLevelIndex;
    std::vector<std::pair<std::string, int>> stars;
    std::vector<Type> types;
    std::vector<int> starsShown;
  };
  const Type U = Type::Unlocked, L = Type::Locked, C = Type::Current;
  // Level 3 was won with three hints or more, so it has no entry; "level_999" is not on the map.
  const std::vector<std::pair<std::string, int>> won = {
      {"level_001", 3}, {"level_002", 2}, {"level_004", 1}, {"level_005", 3}, {"level_999", 2}};
  // The index is that of the furthest level won, counted from 0: with 4, levels 1 to 5 are
  // unlocked, the sixth is current and the rest are locked; with 7 of 8 levels none is left to be
  // current. Stars are matched by level name, not by their place in the save.
  const Case cases[] = {
      {"nothing won", -1, {}, {C, L, L, L, L, L, L, L}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"fifth level won", 4, won, {U, U, U, U, U, C, L, L}, {3, 2, 0, 1, 3, 0, 0, 0}},
      {"every level won", 7, won, {U, U, U, U, U, U, U, U}, {3, 2, 0, 1, 3, 0, 0, 0}},
      {"stars listed out of the map's order, a level not on it between them",
       7,
       {{"level_005", 3}, {"level_999", 2}, {"level_001", 1}, {"level_004", 2}, {"level_002", 3}},
       {U, U, U, U, U, U, U, U},
       {1, 3, 0, 2, 3, 0, 0, 0}},
      {"stars past the furthest won stay hidden",
       0,
       {{"level_001", 1}, {"level_003", 3}},
       {U, C, L, L, L, L, L, L},
       {1, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case keeps one case's levels and progress out of the next.
    GameHarness game(GameHarness::RowLevels(8));
    game.WriteSave(c.currentLevelIndex, c.stars);
    OpenMenu(game);
    auto buttons = MapButtons(game.GetEngine());
    ASSERT_EQ(buttons.size(), 8u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE(i + 1);
      MapButton& button = *buttons[i];
      EXPECT_EQ(button.ButtonType, c.types[i]);
      EXPECT_EQ(StarsShown(button), c.starsShown[i]);
      EXPECT_EQ(button.GetButton()->Interactable(), c.types[i] != Type::Locked);
      EXPECT_EQ(button.GetGameObject().Name(), Level::Levels()[i]->Name);
      EXPECT_EQ(button.ButtonText()->GetText(), std::to_string(i + 1));
      EXPECT_EQ(button.LevelToLoad, Level::Levels()[i].get());
      // Compares the sprite pointers themselves, and the check runs both ways: the current button
      // must have this face and the others must not.
      bool currentFace = button.GetGameObject().GetComponent<Image>()->GetSprite() == button.lastLevelSprite;
      EXPECT_EQ(currentFace, c.types[i] == Type::Current);
    }
  }
}

TEST(MapPanelTest, TheTemplateGoesOnceTheMapIsBuilt) {
  GameHarness game(GameHarness::RowLevels(3));
  game.GetEngine().LoadSceneImmediate("Menu");
  auto* panel = game.GetEngine().FindObjectOfType<UI::Map::MapPanel>();
  ASSERT_NE(panel, nullptr);
  // The template has to be there before the step, or finding it gone afterwards would prove
  // nothing. The buttons counted at the end show that they outlive it.
  ASSERT_NE(panel->mapButtonPrefab, nullptr);
  EXPECT_NE(game.GetEngine().ActiveScene().Find("Map Button"), nullptr);
  game.Step();
  EXPECT_EQ(panel->mapButtonPrefab, nullptr);
  EXPECT_EQ(game.GetEngine().ActiveScene().Find("Map Button"), nullptr);
  EXPECT_EQ(MapButtons(game.GetEngine()).size(), 3u);
}

TEST(MapPanelTest, TheContentEndsAtTheLastRowOfButtons) {
  for (int levels : {3, 40}) {
    SCOPED_TRACE(levels);
    GameHarness game(GameHarness::RowLevels(levels));
    OpenMenu(game);
    game.Step();
    auto buttons = MapButtons(game.GetEngine());
    ASSERT_EQ(buttons.size(), static_cast<std::size_t>(levels));
    GameObject& contentObject = buttons.front()->GetTransform().Parent()->GetGameObject();
    const auto& padding = contentObject.GetComponent<GridLayoutGroup>()->padding;
    Rect content = contentObject.GetComponent<RectTransform>()->CanvasRect();
    Rect first = buttons.front()->GetGameObject().GetComponent<RectTransform>()->CanvasRect();
    Rect last = buttons.back()->GetGameObject().GetComponent<RectTransform>()->CanvasRect();
    // Canvas y grows upward, so the first button is measured from the content's top edge and the
    // last from its bottom edge. A content too tall or too short for its rows would make one of
    // these gaps differ from the padding.
    EXPECT_NEAR(content.max.y - first.max.y, padding.top, 0.01f);
    EXPECT_NEAR(last.min.y - content.min.y, padding.bottom, 0.01f);
  }
}
