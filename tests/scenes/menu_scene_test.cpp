/*
 * Plays through the menu scene as a player would, with taps and drags sent through the headless
 * runner, and checks which scene and level they lead to. Tests that depend on progress write a
 * save before opening the menu, because its buttons reflect that save. Level::SelectedLevel and
 * the active scene then tell whether a press took effect. Where a fade delays the change, the test
 * steps frames until another scene is active.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "support/game_harness.h"
#include "ui/map/endless_scroll.h"
#include "ui/map/endless_scroll2.h"
#include "ui/map/level_button.h"
#include "ui/map/map_button.h"
#include "ui/map/map_panel.h"
#include "ui/menu/play_button.h"

using namespace Platform;
using Gameplay::Data::Level;
using TestSupport::GameHarness;

namespace {
// The longest wait for a scene change. A test that expects no change steps through all of these
// frames.
constexpr int SceneFrames = 120;

std::string SceneName(GameHarness& game) { return game.GetEngine().ActiveScene().Name(); }

void OpenMenu(GameHarness& game) {
  game.GetEngine().LoadSceneImmediate("Menu");
  game.StepSeconds(0.5);  // past the fade-in
}

// Throws on a missing object, so the test fails with the object's name and the scene's instead of
// going on with a null pointer.
GameObject& Object(GameHarness& game, const std::string& name) {
  GameObject* object = game.GetEngine().ActiveScene().Find(name);
  if (!object) throw std::runtime_error("no object " + name + " in " + SceneName(game));
  return *object;
}

// Steps until the scene is another one; false if it never changes.
bool StepUntilSceneChanges(GameHarness& game) {
  const Scene* scene = &game.GetEngine().ActiveScene();
  for (int i = 0; i < SceneFrames; ++i) {
    game.Step();
    if (&game.GetEngine().ActiveScene() != scene) return true;
  }
  return false;
}

// Takes the nearest canvas at or above the object to turn its drawn centre into a screen point.
// The object needs a RectTransform and a canvas among its ancestors.
Vector2 ScreenCentre(GameObject& object) {
  auto* rect = object.GetComponent<RectTransform>();
  Canvas* canvas = nullptr;
  for (Transform* t = &object.GetTransform(); t && !canvas; t = t->Parent())
    canvas = t->GetGameObject().GetComponent<Canvas>();
  return canvas->CanvasToScreen(rect->DrawnRect().Center());
}
}  // namespace

TEST(MenuSceneTest, APlayableMapButtonLeadsToItsLevelALockedOneNowhere) {
  struct Case {
    const char* button;
    bool leads;
  };
  // The save's index 2 means that level_001 to level_003 are won. That leaves level_004 as the
  // next one to play and level_005 as the first locked one, so the cases sit on both sides of the
  // border.
  const Case cases[] = {{"level_002", true}, {"level_004", true}, {"level_005", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Each case gets a game of its own, since a button that leads somewhere leaves the menu
    // behind.
    GameHarness game(GameHarness::RowLevels(6));
    game.WriteSave(2);
    OpenMenu(game);
    App::Autoplayer player(game.Runner());
    std::string error;
    ASSERT_TRUE(player.Tap(Object(game, c.button), error)) << error;
    EXPECT_EQ(StepUntilSceneChanges(game), c.leads);
    if (!c.leads) {
      EXPECT_EQ(Level::SelectedLevel, nullptr);
      continue;
    }
    EXPECT_EQ(SceneName(game), "Game");
    EXPECT_EQ(game.Board().Level()->Name, c.button);
  }
}

TEST(MenuSceneTest, ThePlayButtonLeadsToTheNextLevelOrTheLastOnceAllAreWon) {
  struct Case {
    int currentLevelIndex;
    const char* shown;
    const char* played;
  };
  // The index is that of the furthest level won, counted from zero. With -1 nothing is won and
  // level 1 comes next; 1 means two are won, so 3 is next; 3 is the last of the four, so the
  // button stays on 4.
  const Case cases[] = {{-1, "1", "level_001"}, {1, "3", "level_003"}, {3, "4", "level_004"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentLevelIndex);
    GameHarness game(GameHarness::RowLevels(4));
    game.WriteSave(c.currentLevelIndex);
    OpenMenu(game);
    EXPECT_EQ(Object(game, "Level Number").GetComponent<Text>()->GetText(), c.shown);
    App::Autoplayer player(game.Runner());
    std::string error;
    ASSERT_TRUE(player.PlayFromMenu(error)) << error;
    EXPECT_EQ(SceneName(game), "Game");
    EXPECT_EQ(game.Board().Level()->Name, c.played);
  }
}

TEST(MenuSceneTest, ADragThatStartsOnAButtonScrollsTheMapAndPressesNothing) {
  GameHarness game(GameHarness::RowLevels(60));
  game.WriteSave(10);
  OpenMenu(game);
  auto* scroll = game.GetEngine().FindObjectOfType<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  float before = scroll->content->anchoredPosition.y;
  Vector2 from = ScreenCentre(Object(game, "level_009"));
  game.Runner().PointerDown(from);
  game.Step();
  // The finger moves 40 pixels a frame for ten frames, so the scroll view sees a drag under way
  // and not a single jump from press to release.
  for (int i = 1; i <= 10; ++i) {
    game.Runner().PointerMove(from + Vector2(0, 40.0f * i));
    game.Step();
  }
  game.Runner().PointerUp(from + Vector2(0, 400));
  // These frames give a press that was wrongly taken time to show itself before the scene and the
  // selection are checked.
  game.Step(30);
  // The finger travels 400 screen pixels but the content moves in canvas units, so the check asks
  // for more than 300 rather than for the same figure.
  EXPECT_GT(scroll->content->anchoredPosition.y, before + 300);
  EXPECT_EQ(Level::SelectedLevel, nullptr);
  EXPECT_EQ(SceneName(game), "Menu");
}

TEST(MenuSceneTest, TheGamesMenuControlFadesBackToTheMenu) {
  GameHarness game(GameHarness::RowLevels(3));
  game.StartLevel(1);
  game.WaitForBoard();
  App::Autoplayer player(game.Runner());
  std::string error;
  ASSERT_TRUE(player.Tap(Object(game, "Menu Button"), error)) << error;
  // The tap alone must not change the scene yet; the change comes some frames later, after the
  // fade.
  EXPECT_EQ(SceneName(game), "Game");
  ASSERT_TRUE(StepUntilSceneChanges(game));
  EXPECT_EQ(SceneName(game), "Menu");
}

TEST(MenuSceneTest, WinningTheLastLevelReturnsToAMenuWithEveryLevelOpen) {
  GameHarness game(GameHarness::RowLevels(2));
  // Only the first of the two levels is won in this save, so the win below is what moves progress
  // on to the last one.
  game.WriteSave(0);
  game.StartLevel(1);
  game.WaitForBoard();
  game.DropOnGhost(0, 0);
  game.Step(20);
  game.DropOnGhost(1, 1);
  // This has to cover what follows the winning drop as well as the way back to the menu.
  game.StepSeconds(3.5);
  ASSERT_EQ(SceneName(game), "Menu");
  game.Step();
  for (const char* name : {"level_001", "level_002"}) {
    auto* button = Object(game, name).GetComponent<UI::Map::MapButton>();
    EXPECT_EQ(button->ButtonType, UI::Map::MapButton::MapButtonType::Unlocked) << name;
  }
  // No third level exists, so the number stays at 2.
  EXPECT_EQ(Object(game, "Level Number").GetComponent<Text>()->GetText(), "2");
}

TEST(MenuSceneTest, EachListOpensFromItsButtonFillsAndClosesAgain) {
  // Each list proves in its own way that it has filled: the level list by one button per level
  // with the last level on the last button, the other two by an item index that has moved past
  // zero.
  struct Case {
    const char* panel;
    std::function<bool(GameObject&)> filled;
  };
  const Case cases[] = {
      {"Level List",
       [](GameObject& panel) {
         std::vector<UI::Map::LevelButton*> buttons;
         panel.GetComponentsInChildren(buttons);
         return buttons.size() == 5 && buttons.back()->LevelToLoad == Level::Levels().back();
       }},
      {"Endless List",
       [](GameObject& panel) {
         auto* list = panel.GetComponentInChildren<UI::Map::EndlessScroll>();
         return list && list->LastAdded() > 0;
       }},
      {"Recycling List",
       [](GameObject& panel) {
         auto* list = panel.GetComponentInChildren<UI::Map::EndlessScroll2>();
         return list && list->MaxItemIndex() > 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    GameHarness game(GameHarness::RowLevels(5));
    OpenMenu(game);
    GameObject& panel = Object(game, c.panel);
    EXPECT_FALSE(panel.ActiveSelf());
    App::Autoplayer player(game.Runner());
    std::string error;
    ASSERT_TRUE(player.Tap(Object(game, std::string(c.panel) + " Button"), error)) << error;
    game.Step(3);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(c.filled(panel));
    // The open panel covers the map: a tap on the first level lands on the panel instead.
    EXPECT_FALSE(player.Tap(Object(game, "level_001"), error));
    // Looked up from this panel and not from the scene, because each list screen has a child of
    // this name.
    ASSERT_TRUE(player.Tap(panel.GetTransform().Find("Back Button")->GetGameObject(), error)) << error;
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(SceneName(game), "Menu");
  }
}

TEST(MenuSceneTest, AButtonOfTheLevelListPlaysItsLevelAtOnce) {
  GameHarness game(GameHarness::RowLevels(5));
  game.WriteSave(-1);  // the list ignores progress: a level the map keeps locked opens too
  OpenMenu(game);
  App::Autoplayer player(game.Runner());
  std::string error;
  ASSERT_TRUE(player.Tap(Object(game, "Level List Button"), error)) << error;
  game.Step(3);
  std::vector<UI::Map::LevelButton*> buttons;
  Object(game, "Level List").GetComponentsInChildren(buttons);
  // Guards the index below, where buttons[3] is the fourth button and so belongs to level_004.
  ASSERT_EQ(buttons.size(), 5u);
  ASSERT_TRUE(player.Tap(buttons[3]->GetGameObject(), error)) << error;
  // Checked without stepping any further, as this button opens its level with no fade to wait for.
  EXPECT_EQ(SceneName(game), "Game");
  EXPECT_EQ(game.Board().Level()->Name, "level_004");
}
