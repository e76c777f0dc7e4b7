/*
 * Checks the record of daily wins: the streak, the best stars kept for a day, reading it from JSON
 * and its place in the save file. The first three tests use DailyRecord by itself. The last one
 * runs an engine on a temporary data folder and goes through the SaveData singleton, forgetting
 * the instance whenever the file has to be read afresh.
 */
#include "progress/daily_record.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gameplay/data/level.h"
#include "platform/engine.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "progress/save_data.h"
#include "support/platform_fixtures.h"

using Misc::DailyRecord;
using Misc::SaveData;
using Platform::CalendarDate;

namespace {
// Dereferences the parse result unchecked, so the text must be a real date.
CalendarDate Day(const char* text) { return *CalendarDate::Parse(text); }
}  // namespace

TEST(DailyRecordTest, TheStreakCountsDaysWonInARowUpToTodayOrYesterday) {
  struct Case {
    std::vector<const char*> won;
    const char* today;
    int streak;
  };
  // Counting goes back from today, or from yesterday if today has no win, and stops at the first
  // gap: wins on the 20th, 22nd and 23rd give 2. A win dated after today adds nothing.
  const Case cases[] = {
      {{}, "2026-12-24", 0},
      {{"2026-12-24"}, "2026-12-24", 1},
      {{"2026-12-23"}, "2026-12-24", 1},  // today's is still open: yesterday's streak lives on
      {{"2026-12-22"}, "2026-12-24", 0},
      {{"2026-12-22", "2026-12-23", "2026-12-24"}, "2026-12-24", 3},
      {{"2026-12-20", "2026-12-22", "2026-12-23"}, "2026-12-24", 2},
      {{"2026-12-31", "2027-01-01"}, "2027-01-01", 2},
      {{"2024-02-28", "2024-02-29", "2024-03-01"}, "2024-03-01", 3},
      {{"2026-12-25"}, "2026-12-24", 0},
  };
  for (const Case& c : cases) {
    DailyRecord record;
    for (const char* day : c.won) record.Record(Day(day), 3);
    EXPECT_EQ(record.Streak(Day(c.today)), c.streak) << "today " << c.today << ", " << c.won.size() << " days won";
  }
}

TEST(DailyRecordTest, ABetterWinRaisesTheStarsAndAWorseOneKeepsThem) {
  DailyRecord record;
  // The result tells whether the record changed: a first win and a higher one do, a lower one does
  // not.
  EXPECT_TRUE(record.Record(Day("2026-12-24"), 1));
  EXPECT_TRUE(record.Record(Day("2026-12-24"), 3));
  EXPECT_FALSE(record.Record(Day("2026-12-24"), 2));
  EXPECT_EQ(record.Stars(Day("2026-12-24")), 3);
  EXPECT_FALSE(record.Stars(Day("2026-12-23")).has_value());
}

TEST(DailyRecordTest, EntriesThatAreNotADayWithStarsAreNamedAndSkipped) {
  std::string notJson;
  auto list = *Platform::JsonText::Parse(R"([{"date": "2026-12-24", "stars": 2}, {"date": "2026-02-30", "stars": 1},
      {"date": "2026-12-23", "stars": 4}, {"date": 5, "stars": 1}, "x", {"date": "2026-12-22", "stars": "3"}])",
                                         notJson);
  std::vector<std::string> problems;
  DailyRecord record = DailyRecord::FromJson(list, problems);
  EXPECT_EQ(record.Days().size(), 1u);
  EXPECT_EQ(record.Stars(Day("2026-12-24")), 2);
  // The five are a day that does not exist, 4 stars, a number as date, an entry that is no object,
  // and stars given as text.
  EXPECT_EQ(problems.size(), 5u);
  // Entries are numbered from 1, so the impossible date at index 1 is "entry 2".
  EXPECT_NE(problems.front().find("entry 2"), std::string::npos) << problems.front();
}

TEST(DailyRecordTest, ADailyWinIsSavedUnderItsOwnKeyAndLeavesTheLevelsAlone) {
  TestSupport::TempFolder data;
  Platform::EngineConfig config;
  config.dataDir = data.Path();
  Platform::Engine engine(config);
  auto level1 = std::make_shared<Gameplay::Data::Level>();
  level1->Name = "level_001";
  Gameplay::Data::Level::SetLevelsForTests({level1});
  data.Write("saves.json",
             R"({"hints": 10, "currentLevelIndex": 0, "levelStarsData": [{"levelName": "level_001", "stars": 3}]})");
  // Makes the next Instance() load the file just written and not keep an earlier state.
  SaveData::ForgetInstance();
  Gameplay::Data::Level daily;
  // The name is all that is set on this level, and it carries the date the win is filed under.
  daily.Name = "daily-2026-12-24";
  SaveData::Instance().SaveLevelProgress(daily, 1);
  SaveData::ForgetInstance();
  auto json = nlohmann::json::parse(TestSupport::ReadFile(data / "saves.json"));
  EXPECT_EQ(json["currentLevelIndex"], 0);
  EXPECT_EQ(json["levelStarsData"].size(), 1u);
  EXPECT_EQ(json["dailyWins"], nlohmann::json::parse(R"([{"date": "2026-12-24", "stars": 2}])"));
  EXPECT_EQ(SaveData::Instance().Daily().Stars(Day("2026-12-24")), 2) << "read back from the file";
  // The instance and the level list outlast this test, so both are cleared for the tests that
  // follow.
  SaveData::ForgetInstance();
  Gameplay::Data::Level::UnloadLevels();
}
