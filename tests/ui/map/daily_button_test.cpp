/*
 * Runs the menu with a chosen date and checks the daily button from its text and from a tap. Wins
 * come either from a save file written beforehand or from an autoplayer that solves the day's
 * puzzle. The chosen date has to be set after the menu loads and before its first step, which
 * ShowMenuOn takes care of.
 */
#include "ui/map/daily_button.h"

#include <gtest/gtest.h>

#include "app/driver/autoplayer.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "progress/save_data.h"
#include "support/game_harness.h"
#include "ui/localization/localized_text.h"

using namespace Platform;
using TestSupport::GameHarness;
using UI::Map::DailyButton;

namespace {
// The text must be a valid date, as the parse result is dereferenced unchecked.
CalendarDate Day(const char* text) { return *CalendarDate::Parse(text); }

// The status and, where it shows, the streak caption and number, as a player reads them.
std::string Shown(DailyButton& daily) {
  std::string shown = daily.statusLabel->GetGameObject().GetComponent<Text>()->GetText();
  // A hidden streak row adds nothing, so a button without a streak reads just "New".
  if (daily.streakRow->ActiveInHierarchy())
    for (const char* part : {"Caption", "Days"})
      shown += " " + daily.streakRow->GetTransform().Find(part)->GetGameObject().GetComponent<Text>()->GetText();
  return shown;
}

DailyButton& ShowMenuOn(GameHarness& game, const char* today) {
  game.GetEngine().LoadSceneImmediate("Menu");
  auto& daily = *game.Object("Daily Button").GetComponent<DailyButton>();
  // Set before the step, so that the button shows this day and not the machine's.
  daily.dayOverride = Day(today);
  game.Step();
  return daily;
}
}  // namespace

TEST(DailyButtonTest, TheButtonSaysWhetherTodaysIsDoneAndHowManyDaysInARow) {
  struct Case {
    const char* today;
    const char* shown;
  };
  // Won: the 22nd and the 23rd.
  const Case cases[] = {
      {"2026-12-23", "Done Streak 2"},
      {"2026-12-24", "New Streak 2"},
      {"2026-12-25", "New"},
  };
  // On the 23rd the day itself is won, giving "Done" and 2 days. On the 24th the streak up to
  // yesterday still stands. By the 25th the 24th was missed, so the row is hidden.
  for (const Case& c : cases) {
    GameHarness game(GameHarness::RowLevels(2));
    game.Data().Write("saves.json", R"({"hints": 10, "currentLevelIndex": -1, "levelStarsData": [],
        "dailyWins": [{"date": "2026-12-22", "stars": 3}, {"date": "2026-12-23", "stars": 1}]})");
    // Drops the save data held in memory, so that the file just written is read.
    Misc::SaveData::ForgetInstance();
    DailyButton& daily = ShowMenuOn(game, c.today);
    EXPECT_EQ(Shown(daily), c.shown) << c.today;
  }
}

TEST(DailyButtonTest, ATapPlaysTheDaysPuzzleAndItsWinIsRecordedBackOnTheMap) {
  GameHarness game(GameHarness::RowLevels(2));
  ShowMenuOn(game, "2026-12-24");
  game.Step(60);  // the menu's blind lifts
  game.Tap("Daily Button");
  // Bounded to 600 steps, so a tap that does nothing fails the check below instead of hanging.
  for (int f = 0; f < 600 && game.GetEngine().ActiveScene().Name() != "Game"; ++f) game.Step();
  ASSERT_EQ(game.GetEngine().ActiveScene().Name(), "Game") << "the tap should start the day's puzzle";
  App::Autoplayer player(game.Runner());
  std::string error;
  ASSERT_TRUE(player.WaitForBoard(error)) << error;
  EXPECT_EQ(game.Board().Level()->Name, "daily-2026-12-24");
  App::LevelResult result;
  ASSERT_TRUE(player.SolveLevel(result, error)) << error;
  ASSERT_TRUE(player.WaitForSceneChange(error)) << error;
  EXPECT_EQ(game.GetEngine().ActiveScene().Name(), "Menu") << "a won daily puzzle goes back to the map";
  EXPECT_EQ(Misc::SaveData::Instance().Daily().Stars(Day("2026-12-24")), 3);
  EXPECT_EQ(Misc::SaveData::Instance().CurrentLevelIndex(), -1) << "the levels' progress is untouched";
  // Only the 24th has been won in this game, hence a streak of 1.
  DailyButton& daily = ShowMenuOn(game, "2026-12-24");
  EXPECT_EQ(Shown(daily), "Done Streak 1");
}
