/*
 * Tests the play button's two ways of picking a level: from the saved progress, as on the menu,
 * and from the level on a board, as in the game. Each way has one call that writes the number and
 * one that sets Level::SelectedLevel, and the tests check that both agree. The button is added by
 * hand to the active scene, so its methods can be called without the menu.
 */
#include "ui/menu/play_button.h"

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "support/game_harness.h"

using namespace Platform;
using Gameplay::Data::Level;
using TestSupport::GameHarness;
using UI::MainMenu::PlayButton;

namespace {
// Puts the text on the same object as the button. Without a board levelMap stays null, which suits
// the calls that go by the save.
PlayButton& AddPlayButton(Engine& engine, Gameplay::LevelMap* board = nullptr) {
  GameObject& object = engine.ActiveScene().CreateObject("Play Button");
  auto& button = object.AddComponent<PlayButton>();
  button.levelText = &object.AddComponent<Text>();
  button.levelMap = board;
  return button;
}
}  // namespace

TEST(PlayButtonTest, TheMenuButtonNamesAndSelectsTheLevelAfterTheFurthestWon) {
  // For example, 4 means that five of the eight levels are won, so the button shows 6 and selects
  // list index 5. From 6 upwards the result stays at the last level, shown as 8 with index 7.
  struct Case {
    int currentLevelIndex;
    const char* shown;
    int selected;
  };
  // Eight levels; 7 is every level won, 12 a save from a longer list of levels.
  const Case cases[] = {{-1, "1", 0}, {0, "2", 1}, {4, "6", 5}, {6, "8", 7}, {7, "8", 7}, {12, "8", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentLevelIndex);
    GameHarness game(GameHarness::RowLevels(8));
    game.WriteSave(c.currentLevelIndex);
    PlayButton& button = AddPlayButton(game.GetEngine());
    button.SetLastLevelText();
    button.SetLastLevelToPlay();
    EXPECT_EQ(button.levelText->GetText(), c.shown);
    EXPECT_EQ(Level::SelectedLevel, Level::Levels()[c.selected]);
  }
}

TEST(PlayButtonTest, TheBoardsButtonNamesAndSelectsTheLevelAfterTheOneOnTheBoard) {
  struct Case {
    int onBoard;
    const char* shown;
    int selected;
  };
  const Case cases[] = {{0, "2", 1}, {2, "4", 3}, {3, "4", 3}};  // 3 is the last level
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onBoard);
    GameHarness game(GameHarness::RowLevels(4));
    game.StartLevel(c.onBoard);
    PlayButton& button = AddPlayButton(game.GetEngine(), &game.Board());
    button.SetNextLevelText();
    button.SetNextLevelToPlay();
    EXPECT_EQ(button.levelText->GetText(), c.shown);
    EXPECT_EQ(Level::SelectedLevel, Level::Levels()[c.selected]);
  }
}

TEST(PlayButtonTest, OnStartRunsItsBindingsWhenTheSceneStarts) {
  GameHarness game(GameHarness::RowLevels(3));
  game.WriteSave(0);
  PlayButton& button = AddPlayButton(game.GetEngine());
  button.OnStart.Add(&button, &PlayButton::SetLastLevelText);
  // Adding the binding must not run it; the text is written only in the frame stepped next.
  EXPECT_EQ(button.levelText->GetText(), "");
  game.Step();
  EXPECT_EQ(button.levelText->GetText(), "2");
}

TEST(PlayButtonTest, WithNothingToNameItLogsAndChangesNothing) {
  GameHarness game(GameHarness::RowLevels(2));
  PlayButton& withoutBoard = AddPlayButton(game.GetEngine());
  // A text set beforehand tells a label left alone from one that was overwritten with nothing.
  withoutBoard.levelText->SetText("7");
  withoutBoard.SetNextLevelText();
  withoutBoard.SetNextLevelToPlay();
  EXPECT_EQ(withoutBoard.levelText->GetText(), "7");
  EXPECT_EQ(Level::SelectedLevel, nullptr);
  EXPECT_TRUE(game.Log().Contains(LogLevel::Error, "No level to play"));

  // With an empty list the calls that go by the save have no level to name either.
  Level::SetLevelsForTests({});
  PlayButton& withoutLevels = AddPlayButton(game.GetEngine());
  withoutLevels.SetLastLevelText();
  withoutLevels.SetLastLevelToPlay();
  EXPECT_EQ(withoutLevels.levelText->GetText(), "");
  EXPECT_EQ(Level::SelectedLevel, nullptr);
}
