#include "progress/save_data.h"

#include <gtest/gtest.h>

#include "gameplay/data/level.h"
#include "platform/log.h"
#include "progress/test_methods.h"
#include "support/platform_fixtures.h"

using namespace Platform;
using Gameplay::Data::Level;
using Misc::SaveData;
using TestSupport::ReadFile;
using TestSupport::TempFolder;

namespace {
struct SaveFixture : ::testing::Test {
  TempFolder data;
  std::vector<std::shared_ptr<Level>> levels;
  std::unique_ptr<Engine> engine;
  LogCapture log;
  std::vector<std::string> achieved;

  void SetUp() override {
    for (int i = 0; i < 4; ++i) {
      levels.push_back(std::make_shared<Level>());
      levels.back()->Name = "level_" + std::to_string(i + 1);
    }
    Level::SetLevelsForTests(levels);
    EngineConfig config;
    config.dataDir = data.Path();
    engine = std::make_unique<Engine>(config);
    SaveData::ForgetInstance();
    SaveData::LevelAchievedEvent.Add(this, [this](std::string n) { achieved.push_back(n); });
  }
  void TearDown() override {
    SaveData::LevelAchievedEvent.Remove(this);
    SaveData::ForgetInstance();
    Level::UnloadLevels();
  }
  std::filesystem::path File() { return data / "saves.json"; }
  int Writes() {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.message == "Game Saved!" ? 1 : 0;
    return n;
  }
};
}  // namespace

TEST_F(SaveFixture, AFirstRunHasDefaultsAndNoFile) {
  SaveData& save = SaveData::Instance();
  EXPECT_EQ(save.Hints(), 10);
  EXPECT_EQ(save.CurrentLevelIndex(), -1);
  EXPECT_FALSE(save.GetLevelStars("level_1"));
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(&save, &SaveData::Instance());
}

TEST_F(SaveFixture, WinningTheFirstLevelWritesTheExactFormatOnce) {
  SaveData::Instance().SaveLevelProgress(*levels[0], 0);
  EXPECT_EQ(achieved, std::vector<std::string>{"2"});
  EXPECT_EQ(Writes(), 1);
  EXPECT_EQ(ReadFile(File()),
            "{\n    \"hints\": 10,\n    \"currentLevelIndex\": 0,\n    \"levelStarsData\": [\n        {\n"
            "            \"levelName\": \"level_1\",\n            \"stars\": 3\n        }\n    ]\n}\n");
}

TEST_F(SaveFixture, StarsAreThreeLessTheHintsAndOnlyRise) {
  SaveData& save = SaveData::Instance();
  struct Step {
    int level, hints;
    std::optional<int> stars;
    int writes;
    std::vector<std::string> events;
  };
  const Step steps[] = {
      {1, 3, std::nullopt, 1, {"3"}},  // a new furthest level without stars still moves on and writes
      {0, 2, 1, 2, {"3"}},             // an earlier level: its first stars, one write, no event
      {0, 2, 1, 2, {"3"}},             // the same again: nothing
      {0, 5, 1, 2, {"3"}},             // fewer: nothing
      {0, -4, 3, 3, {"3"}},            // negative hints earn at most 3
      {3, 1, 2, 4, {"3", "5"}},
  };
  for (const Step& s : steps) {
    save.SaveLevelProgress(*levels[s.level], s.hints);
    EXPECT_EQ(save.GetLevelStars(levels[s.level]->Name), s.stars) << "level " << s.level << " hints " << s.hints;
    EXPECT_EQ(Writes(), s.writes) << "level " << s.level << " hints " << s.hints;
    EXPECT_EQ(achieved, s.events);
  }
  EXPECT_EQ(save.CurrentLevelIndex(), 3);
}

TEST_F(SaveFixture, TheTableKeepsItsOrderThroughASaveAndALoad) {
  SaveData& save = SaveData::Instance();
  save.SaveLevelProgress(*levels[2], 1);
  save.SaveLevelProgress(*levels[0], 2);
  save.SaveLevelProgress(*levels[2], 0);  // rises in place
  SaveData::ForgetInstance();
  SaveData& loaded = SaveData::Instance();
  ASSERT_EQ(loaded.LevelStars().size(), 2u);
  EXPECT_EQ(loaded.LevelStars()[0], std::make_pair(std::string("level_3"), 3));
  EXPECT_EQ(loaded.LevelStars()[1], std::make_pair(std::string("level_1"), 1));
  EXPECT_EQ(loaded.CurrentLevelIndex(), 2);
}

TEST_F(SaveFixture, ResetAndHintsWriteAtOnce) {
  SaveData& save = SaveData::Instance();
  save.SaveLevelProgress(*levels[1], 0);
  save.SetHints(12);
  EXPECT_NE(ReadFile(File()).find("\"hints\": 12"), std::string::npos);
  Misc::TestMethods::ResetSaveData();
  EXPECT_EQ(ReadFile(File()), "{\n    \"hints\": 10,\n    \"currentLevelIndex\": -1,\n    \"levelStarsData\": []\n}\n");
  EXPECT_EQ(save.Hints(), 10);
}

TEST_F(SaveFixture, AnUnusableFileGivesDefaultsAnErrorAndAKeptCopy) {
  const char* cases[] = {"{ not json", "[1, 2]", "{\"hints\": 4, \"currentLevelIndex\": 1}"};
  for (const char* text : cases) {
    data.Write("saves.json", text);
    std::filesystem::remove(data / "saves.json.corrupt");
    SaveData::ForgetInstance();
    log.Clear();
    SaveData& save = SaveData::Instance();
    EXPECT_EQ(save.Hints(), 10) << text;
    EXPECT_EQ(save.CurrentLevelIndex(), -1) << text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string())) << text;
    EXPECT_EQ(ReadFile(data / "saves.json.corrupt"), text);
    save.SetHints(11);  // the next write replaces it; the copy stays
    EXPECT_EQ(ReadFile(data / "saves.json.corrupt"), text);
  }
}

TEST_F(SaveFixture, ARepeatedNameKeepsItsFirstEntryAndAbsentNumbersReadZero) {
  data.Write("saves.json", R"({"levelStarsData": [{"levelName": "level_1", "stars": 2},
                                                  {"levelName": "level_1", "stars": 3}]})");
  SaveData& save = SaveData::Instance();
  EXPECT_EQ(save.GetLevelStars("level_1"), 2);
  EXPECT_EQ(save.Hints(), 0);
  EXPECT_EQ(save.CurrentLevelIndex(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "listed twice"));
}

TEST_F(SaveFixture, AFailedWriteIsLoggedAndTheGameGoesOn) {
  SaveData& save = SaveData::Instance();
  std::filesystem::create_directories(data / "saves.json.tmp" / "blocked");  // the temp file cannot be made
  save.SetHints(5);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress not saved"));
  EXPECT_EQ(save.Hints(), 5);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

// Stars are looked up by name through an index beside the table: it must agree with the table
// after a load and after every kind of change.
TEST_F(SaveFixture, StarsLookedUpByNameAgreeWithTheTableThroughEveryChange) {
  data.Write("saves.json", R"({"hints": 3, "currentLevelIndex": 3, "levelStarsData": [
      {"levelName": "level_2", "stars": 1}, {"levelName": "level_4", "stars": 2}]})");
  SaveData& save = SaveData::Instance();
  auto fromTable = [&](const std::string& name) -> std::optional<int> {
    for (const auto& [levelName, stars] : save.LevelStars())
      if (levelName == name) return stars;
    return std::nullopt;
  };
  auto agree = [&](const char* when) {
    for (const auto& level : levels) EXPECT_EQ(save.GetLevelStars(level->Name), fromTable(level->Name)) << when;
  };
  agree("after the load");
  save.SaveLevelProgress(*levels[3], 0);
  agree("after a rise in place");
  save.SaveLevelProgress(*levels[0], 1);
  agree("after a new level");
  EXPECT_EQ(save.GetLevelStars("level_1"), 2);
  EXPECT_EQ(save.GetLevelStars("level_4"), 3);
  save.Reset();
  agree("after the reset");
  EXPECT_FALSE(save.GetLevelStars("level_2"));
  save.SaveLevelProgress(*levels[1], 2);
  agree("after a win once reset");
  EXPECT_EQ(save.GetLevelStars("level_2"), 1);
}
