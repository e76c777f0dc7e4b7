/*
 * Tests the text form of exported progress: reading it, merging it into the local save and
 * settings, and writing it out. A merge test starts from a save file on disk, lets the record load
 * it, applies the parsed export and compares the returned list of changes. The record is a shared
 * instance, so it has to be forgotten whenever the file beneath it is replaced or must be read
 * afresh. The refusal cases need no engine, since parsing works on text alone.
 */
#include "progress/progress_file.h"

#include <gtest/gtest.h>

#include "gameplay/data/level.h"
#include "platform/engine.h"
#include "progress/save_data.h"
#include "support/platform_fixtures.h"

using Misc::ProgressFile;
using Misc::SaveData;
using TestSupport::ReadFile;
using TestSupport::TempFolder;

namespace {
struct ProgressFileFixture : ::testing::Test {
  TempFolder data;
  std::unique_ptr<Platform::Engine> engine;

  void SetUp() override {
    // The engine must exist with this test's folder before the record is next asked for;
    // forgetting the instance drops progress loaded for an earlier test.
    Platform::EngineConfig config;
    config.dataDir = data.Path();
    engine = std::make_unique<Platform::Engine>(config);
    SaveData::ForgetInstance();
  }
  void TearDown() override { SaveData::ForgetInstance(); }

  // Forgetting comes after the write, so the next Instance() call loads this text and not a record
  // already in memory.
  void WriteSave(const std::string& json) {
    data.Write("saves.json", json);
    SaveData::ForgetInstance();
  }
};

const char* Local = R"({"hints": 7, "currentLevelIndex": 4, "levelStarsData": [
    {"levelName": "level_001", "stars": 3}, {"levelName": "level_002", "stars": 1}, {"levelName": "level_003", "stars": 2}],
    "dailyWins": [{"date": "2026-12-23", "stars": 2}]})";
}  // namespace

// Each value takes the higher side. Level_001 stays at 3 against 1 and hints stay at 7 against 3,
// so neither appears among the changes; level_002 rises from 1 to 3.
TEST_F(ProgressFileFixture, AMergeKeepsTheBestOfBothAndSaysWhatChanged) {
  WriteSave(Local);
  engine->Settings().SetInt("Mute Music", 0);
  std::string error;
  auto file = ProgressFile::Read(R"({"tesselProgress": 1, "progress": {"hints": 3, "currentLevelIndex": 9,
      "levelStarsData": [{"levelName": "level_001", "stars": 1}, {"levelName": "level_002", "stars": 3},
                         {"levelName": "level_010", "stars": 2}],
      "dailyWins": [{"date": "2026-12-23", "stars": 1}, {"date": "2026-12-24", "stars": 3}]},
      "settings": {"Mute Music": 1, "language": "deutsch"}})",
                                 error);
  ASSERT_TRUE(file) << error;
  auto changes = file->MergeInto(SaveData::Instance(), engine->Settings());
  // The order is part of the check: levels, furthest level, daily wins, then settings. Indexes are
  // zero-based but reported from one, so 4 and 9 appear as 5 and 10.
  const std::vector<std::string> expected{
      "level level_002: 1 -> 3 stars",  "level level_010: no -> 2 stars",
      "furthest level won: 5 -> 10",    "daily 2026-12-24: no -> 3 stars",
      "setting \"Mute Music\": 0 -> 1", "setting \"language\": unset -> \"deutsch\""};
  EXPECT_EQ(changes, expected);
  SaveData::ForgetInstance();  // read back from the file
  SaveData& save = SaveData::Instance();
  EXPECT_EQ(save.GetLevelStars("level_001"), 3) << "never lowered";
  EXPECT_EQ(save.GetLevelStars("level_002"), 3);
  EXPECT_EQ(save.GetLevelStars("level_003"), 2) << "kept though the file lacks it";
  EXPECT_EQ(save.GetLevelStars("level_010"), 2);
  EXPECT_EQ(save.CurrentLevelIndex(), 9);
  EXPECT_EQ(save.Hints(), 7) << "the smaller balance leaves it";
  EXPECT_EQ(save.Daily().Stars(*Platform::CalendarDate::Parse("2026-12-23")), 2);
  EXPECT_EQ(engine->Settings().GetString("language"), "deutsch");
}

TEST_F(ProgressFileFixture, AnExportMergedIntoTheSameProgressChangesNothing) {
  WriteSave(Local);
  engine->Settings().SetInt("Mute Sound", 1);
  std::string text = ProgressFile::Write(SaveData::Instance().Snapshot(), engine->Settings());
  // Taken before the merge, so the later comparison shows that the file's bytes did not change
  // either.
  std::string before = ReadFile(data / "saves.json");
  std::string error;
  auto file = ProgressFile::Read(text, error);
  ASSERT_TRUE(file) << error;
  EXPECT_TRUE(file->MergeInto(SaveData::Instance(), engine->Settings()).empty());
  EXPECT_EQ(ReadFile(data / "saves.json"), before);
  // The parsed side is checked too: an export that lost its entries would also merge without
  // changes.
  EXPECT_EQ(file->progress.levelStars.size(), 3u);
  EXPECT_EQ(file->progress.currentLevelIndex, 4);
  EXPECT_EQ(file->progress.daily.Days().size(), 1u);
}

TEST(ProgressFileTest, WhatIsNotAnExportIsRefusedSayingWhy) {
  struct Case {
    const char* text;
    const char* because;
  };
  // Each text pairs with a fragment its error must contain. Entries are counted from one, stars
  // above 3 and a date such as 30 February are refused, and a bare save file without the export's
  // mark is not accepted.
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"hints\": 10", "not valid JSON"},
      {R"({"tesselProgress": 1, "tesselProgress": 1, "progress": {"levelStarsData": []}})",
       "the key \"tesselProgress\" twice"},
      {R"({"hints": 10, "currentLevelIndex": 2, "levelStarsData": []})", "mark of a progress export"},
      {R"([1, 2])", "mark of a progress export"},
      {R"({"tesselProgress": 2, "progress": {"levelStarsData": []}})", "another version"},
      {R"({"tesselProgress": 1})", "no \"progress\""},
      {R"({"tesselProgress": 1, "progress": {}})", "no \"levelStarsData\""},
      {R"({"tesselProgress": 1, "progress": {"levelStarsData": [{"levelName": "a", "stars": 4}]}})", "entry 1"},
      {R"({"tesselProgress": 1, "progress": {"levelStarsData": [{"stars": 1}]}})", "entry 1"},
      {R"({"tesselProgress": 1, "progress": {"levelStarsData": [], "currentLevelIndex": "3"}})", "currentLevelIndex"},
      {R"({"tesselProgress": 1, "progress": {"levelStarsData": [], "hints": -1}})", "hints"},
      {R"({"tesselProgress": 1, "progress": {"levelStarsData": [], "dailyWins": [{"date": "2026-02-30", "stars": 1}]}})",
       "dailyWins"},
      {R"({"tesselProgress": 1, "progress": {"levelStarsData": []}, "settings": {"Mute Music": "yes"}})", "Mute Music"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ProgressFile::Read(c.text, error).has_value()) << c.text;
    EXPECT_NE(error.find(c.because), std::string::npos) << c.text << ": " << error;
  }
}
