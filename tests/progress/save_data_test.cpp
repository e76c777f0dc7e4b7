/*
 * Exercises the saved game record from first run to damaged files, checking memory, the bytes on
 * disk and the log together. The fixture supplies five levels, a temporary folder and an engine
 * using it; tests then plant a file, forget the shared instance and let the next Instance() call
 * load it. Changes write the whole record back, so many tests read the file after one call.
 * Damaged input has to yield usable values, leave a copy of the original and log an error, while a
 * path that cannot be read keeps progress in memory only.
 */
#include "progress/save_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
// Members are destroyed in reverse order, so the engine goes before the folder it works in. The
// log capture exists before SetUp creates the engine, and so sees its messages too.
struct SaveFixture : ::testing::Test {
  TempFolder data;
  std::vector<std::shared_ptr<Level>> levels;
  std::unique_ptr<Engine> engine;
  LogCapture log;
  std::vector<std::string> achieved;

  void SetUp() override {
    for (int i = 0; i < 5; ++i) {
      levels.push_back(std::make_shared<Level>());
      levels.back()->Name = "level_" + std::to_string(i + 1);
    }
    Level::SetLevelsForTests(levels);
    EngineConfig config;
    config.dataDir = data.Path();
    engine = std::make_unique<Engine>(config);
    // The record is shared between tests; without this, one loaded from an earlier test's folder
    // could be handed out again.
    SaveData::ForgetInstance();
    SaveData::LevelAchievedEvent.Add(this, [this](std::string n) { achieved.push_back(n); });
  }
  void TearDown() override {
    // The event is static and outlives the fixture, while the listener captures this; it must be
    // removed before the object dies.
    SaveData::LevelAchievedEvent.Remove(this);
    SaveData::ForgetInstance();
    Level::UnloadLevels();
  }
  std::filesystem::path File() { return data / "saves.json"; }
  // Writes are counted by their log message, so changing that text breaks the counts, and
  // log.Clear() starts them again from zero.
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
  // A level never won has no stars at all, which differs from holding zero.
  EXPECT_FALSE(save.GetLevelStars("level_1"));
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(&save, &SaveData::Instance());
}

TEST_F(SaveFixture, WinningTheFirstLevelWritesTheExactFormatOnce) {
  SaveData::Instance().SaveLevelProgress(*levels[0], 0);
  // The event carries the number of the next level, counted from one: winning index 0 announces
  // "2".
  EXPECT_EQ(achieved, std::vector<std::string>{"2"});
  EXPECT_EQ(Writes(), 1);
  EXPECT_EQ(ReadFile(File()),
            "{\n    \"hints\": 10,\n    \"currentLevelIndex\": 0,\n    \"levelStarsData\": [\n        {\n"
            "            \"levelName\": \"level_1\",\n            \"stars\": 3\n        }\n    ]\n}\n");
}

// Stars are 3 minus the hints used, kept between nothing and 3. With 2 hints a level earns 1; with
// -4 the sum gives 7 and is capped at 3. A result no better than the stored one changes nothing.
TEST_F(SaveFixture, StarsAreThreeLessTheHintsAndOnlyRise) {
  SaveData& save = SaveData::Instance();
  struct Step {
    int level, hints;
    std::optional<int> stars;
    // Writes and events are running totals over all steps so far, not the effect of a single step.
    int writes;
    std::vector<std::string> events;
  };
  // The table runs on one record, so the order matters: the first step makes index 1 the furthest,
  // which is why the wins at index 0 raise no event, and index 3 then announces "5".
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
  // Level_3 goes from 2 stars to 3 and must keep its first place ahead of level_1, as the checks
  // after the reload show.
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
  // The reset works on the live record: the reference taken earlier stays valid and reads the
  // defaults afterwards.
  Misc::TestMethods::ResetSaveData();
  EXPECT_EQ(ReadFile(File()), "{\n    \"hints\": 10,\n    \"currentLevelIndex\": -1,\n    \"levelStarsData\": []\n}\n");
  EXPECT_EQ(save.Hints(), 10);
}

TEST_F(SaveFixture, AnUnusableFileGivesDefaultsAnErrorAndAKeptCopy) {
  // Broken syntax, a root that is not an object, and an object without the star list. The last one
  // has readable numbers, yet they are dropped for the defaults 10 and -1.
  const char* cases[] = {"{ not json", "[1, 2]", "{\"hints\": 4, \"currentLevelIndex\": 1}"};
  for (const char* text : cases) {
    data.Write("saves.json", text);
    // A copy left by the previous case would push the next one to a numbered name, and the checks
    // below read the plain name.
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

// Absent numbers in an otherwise usable file read as 0, not as the first-run defaults of 10 and
// -1. For a repeated name the first entry wins even if the later one has more stars.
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
  // A regular file stands where a folder is needed, so the save path below it can't be created.
  // The record is built directly on that path instead of through Instance().
  data.Write("blocker", "a file where the data folder should be");
  SaveData save(data / "blocker" / "saves.json");
  save.SetHints(5);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress not saved"));
  EXPECT_EQ(save.Hints(), 5);
  EXPECT_EQ(ReadFile(data / "blocker"), "a file where the data folder should be");
}

namespace {
// One damaged or unusual file with the record expected from it. A null problem means that no error
// and no copy may appear.
struct DamageCase {
  const char* label;
  std::string text;
  int hints, index;
  std::vector<std::pair<std::string, int>> stars;
  const char* problem;  // in the error; none when the file is sound
};

// Hints and index are sound here, so a case built on it can fail only through its rows.
std::string RowsOf(const std::string& rows) {
  return R"({"hints": 7, "currentLevelIndex": 2, "levelStarsData": [)" + rows + "]}";
}
}  // namespace

// Damage has two depths. A bad number or row costs only itself: the number reads 0, the row is
// left out and the rest survives. A repeated star list, invalid JSON or excessive nesting gives up
// the whole file, which shows as 10, -1 and no stars.
TEST_F(SaveFixture, WholeNumbersInAnyFormReadAndAnythingUnusableCountsAsDamage) {
  const std::string one = R"({"levelName": "level_1", "stars": 2})";
  const DamageCase cases[] = {
      {"floats that are whole",
       R"({"hints": 4.0, "currentLevelIndex": 2.0, "levelStarsData":
          [{"levelName": "level_1", "stars": 3.0}]})",
       4,
       2,
       {{"level_1", 3}},
       nullptr},
      {"index as text",
       R"({"hints": 7, "currentLevelIndex": "4", "levelStarsData": []})",
       7,
       0,
       {},
       "\"currentLevelIndex\" is \"4\""},
      {"index too large for any level list",
       R"({"hints": 7, "currentLevelIndex": 1e308, "levelStarsData": []})",
       7,
       0,
       {},
       "\"currentLevelIndex\" is 1e+308"},
      {"index of the largest int",
       R"({"hints": 7, "currentLevelIndex": 2147483647, "levelStarsData": []})",
       7,
       0,
       {},
       "\"currentLevelIndex\" is 2147483647"},
      {"negative hints", R"({"hints": -5, "currentLevelIndex": 1, "levelStarsData": []})", 0, 1, {}, "\"hints\" is -5"},
      {"stars as text",
       RowsOf(one + R"(, {"levelName": "level_2", "stars": "3"})"),
       7,
       2,
       {{"level_1", 2}},
       "entry 2 has \"3\" stars"},
      {"stars above three",
       RowsOf(R"({"levelName": "level_2", "stars": 7}, )" + one),
       7,
       2,
       {{"level_1", 2}},
       "entry 1 has 7 stars"},
      {"negative stars",
       RowsOf(one + R"(, {"levelName": "level_2", "stars": -1})"),
       7,
       2,
       {{"level_1", 2}},
       "entry 2 has -1 stars"},
      {"a row without a name", RowsOf(one + R"(, {"stars": 1})"), 7, 2, {{"level_1", 2}}, "entry 2 is not"},
      {"a second star list",
       R"({"levelStarsData": [{"levelName": "level_1", "stars": 3}], "hints": 3,
          "levelStarsData": []})",
       10,
       -1,
       {},
       "\"levelStarsData\" twice"},
      {"a number beyond any double",
       R"({"hints": 1e400, "currentLevelIndex": 0, "levelStarsData": []})",
       10,
       -1,
       {},
       "not valid JSON"},
      {"bytes that are not UTF-8",
       "{\"hints\": 3, \"levelStarsData\": [], \"x\": \"\xff\"}",
       10,
       -1,
       {},
       "not valid JSON"},
      {"nesting without end", std::string(100000, '['), 10, -1, {}, "deep"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Also clears the copies of earlier cases, so each case finds the plain .corrupt name free.
    std::filesystem::remove_all(data.Path());
    data.Write("saves.json", c.text);
    SaveData::ForgetInstance();
    log.Clear();
    SaveData& save = SaveData::Instance();
    EXPECT_EQ(save.Hints(), c.hints);
    EXPECT_EQ(save.CurrentLevelIndex(), c.index);
    EXPECT_EQ(save.LevelStars(), c.stars);
    if (!c.problem) {
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
      EXPECT_FALSE(std::filesystem::exists(data / "saves.json.corrupt"));
      continue;
    }
    // Exactly one error per load, holding both the path and the problem. This is an ASSERT because
    // the messages below index the first log entry.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string())) << log.Entries()[0].message;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.problem)) << log.Entries()[0].message;
    EXPECT_EQ(ReadFile(data / "saves.json.corrupt"), c.text) << "the damaged file is kept before a rewrite";
    // A win forces a rewrite of the save file; the copy must still hold the damaged text
    // afterwards.
    save.SaveLevelProgress(*levels[0], 0);
    EXPECT_EQ(ReadFile(data / "saves.json.corrupt"), c.text);
  }
}

// The copy takes the first free name: .corrupt, then .corrupt.1, then .corrupt.2. Reusing one name
// would lose the earlier files.
TEST_F(SaveFixture, EveryDamagedFileGetsACopyOfItsOwn) {
  const std::string broken[] = {"{ first", "{ second", "[\"third\"]"};
  for (const std::string& text : broken) {
    data.Write("saves.json", text);
    SaveData::ForgetInstance();
    SaveData::Instance().SetHints(3);  // the rewrite that would have lost the old file
  }
  EXPECT_EQ(ReadFile(data / "saves.json.corrupt"), broken[0]);
  EXPECT_EQ(ReadFile(data / "saves.json.corrupt.1"), broken[1]);
  EXPECT_EQ(ReadFile(data / "saves.json.corrupt.2"), broken[2]);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as saves.json.corrupt.2"));
}

TEST_F(SaveFixture, AFileThatCannotBeReadOrCopiedIsNeverWrittenOver) {
  using TestSupport::NotAFile;
  for (NotAFile kind : {NotAFile::Unreadable, NotAFile::Folder, NotAFile::Pipe, NotAFile::EndlessDevice}) {
    SCOPED_TRACE(TestSupport::Describe(kind));
    std::filesystem::remove_all(data.Path());
    // The folder was just removed with its contents and has to exist again before something can be
    // placed in it.
    std::filesystem::create_directories(data.Path());
    if (!TestSupport::MakeNotAFile(File(), kind)) {
      ADD_FAILURE() << "cannot make " << TestSupport::Describe(kind) << " here";
      continue;
    }
    // symlink_status does not follow links, so it describes the entry itself; comparing it later
    // reveals a replacement by an ordinary file.
    const auto type = std::filesystem::symlink_status(File()).type();
    SaveData::ForgetInstance();
    log.Clear();
    SaveData& save = SaveData::Instance();
    EXPECT_EQ(save.Hints(), 10);
    save.SaveLevelProgress(*levels[0], 0);
    save.SaveLevelProgress(*levels[1], 1);
    EXPECT_EQ(save.GetLevelStars("level_2"), 2) << "play goes on with progress in memory";
    EXPECT_TRUE(save.KeepsProgressInMemory());
    EXPECT_EQ(Writes(), 0);
    // The load reports the problem, and the two wins after it must add no further errors.
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << "said once";
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory"));
    EXPECT_EQ(std::filesystem::symlink_status(File()).type(), type) << "not written over";
    EXPECT_FALSE(std::filesystem::exists(data / "saves.json.corrupt"));
  }
}

TEST_F(SaveFixture, KeysOfANewerVersionAreWrittenBackUnchanged) {
  data.Write("saves.json", R"({"version": 3, "hints": 5, "currentLevelIndex": 0,
    "levelStarsData": [{"levelName": "level_1", "stars": 2, "bestTime": 41.5}], "daily": {"streak": [1, 2]}})");
  SaveData& save = SaveData::Instance();
  save.SaveLevelProgress(*levels[1], 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // Both sides are parsed first, so layout and key order do not count. The unknown keys must
  // survive at the top level and inside a row, next to the newly added level_2.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(File())), nlohmann::json::parse(R"({"hints": 5, "currentLevelIndex": 1,
    "levelStarsData": [{"levelName": "level_1", "stars": 2, "bestTime": 41.5}, {"levelName": "level_2", "stars": 3}],
    "version": 3, "daily": {"streak": [1, 2]}})"));
}

TEST_F(SaveFixture, ALevelNameThatIsNotUtf8IsSavedWithoutAThrow) {
  auto odd = std::make_shared<Level>();
  odd->Name = "level_005a\xff";
  Level::SetLevelsForTests({levels[0], odd});
  SaveData::Instance().SaveLevelProgress(*odd, 0);
  EXPECT_EQ(Writes(), 1);
  // JSON text must be UTF-8, and nlohmann's default dump throws on a stray byte. The \xff comes
  // out as the bytes EF BF BD, the replacement character U+FFFD.
  EXPECT_NE(ReadFile(File()).find("level_005a\xEF\xBF\xBD"), std::string::npos) << ReadFile(File());
}

// Winning index 3 announces "5", the last level. Winning index 4 still moves the furthest index
// and writes, but there is no sixth level to announce.
TEST_F(SaveFixture, WinningTheLastLevelReportsNoLevelBeyondIt) {
  SaveData::Instance().SaveLevelProgress(*levels[3], 0);
  SaveData::Instance().SaveLevelProgress(*levels[4], 0);  // the last of five
  EXPECT_EQ(achieved, std::vector<std::string>{"5"});
  EXPECT_EQ(SaveData::Instance().CurrentLevelIndex(), 4);
  EXPECT_EQ(Writes(), 2);
}

// Stars are looked up by name through an index beside the table: it must agree with the table
// after a load and after every kind of change.
TEST_F(SaveFixture, StarsLookedUpByNameAgreeWithTheTableThroughEveryChange) {
  data.Write("saves.json", R"({"hints": 3, "currentLevelIndex": 3, "levelStarsData": [
      {"levelName": "level_2", "stars": 1}, {"levelName": "level_4", "stars": 2}]})");
  SaveData& save = SaveData::Instance();
  // A plain scan of the table serves as the reference, independent of the lookup being tested.
  auto fromTable = [&](const std::string& name) -> std::optional<int> {
    for (const auto& [levelName, stars] : save.LevelStars())
      if (levelName == name) return stars;
    return std::nullopt;
  };
  auto agree = [&](const char* when) {
    // Goes through all five levels, so names missing from the table are compared as well and must
    // be missing from both.
    for (const auto& level : levels) EXPECT_EQ(save.GetLevelStars(level->Name), fromTable(level->Name)) << when;
  };
  agree("after the load");
  save.SaveLevelProgress(*levels[3], 0);
  agree("after a rise in place");
  save.SaveLevelProgress(*levels[0], 1);
  agree("after a new level");
  EXPECT_EQ(save.GetLevelStars("level_1"), 2);
  EXPECT_EQ(save.GetLevelStars("level_4"), 3);
  // An index not cleared along with the table would still find level_2 here. The win after it then
  // adds the level anew with 3 - 2 = 1 star.
  save.Reset();
  agree("after the reset");
  EXPECT_FALSE(save.GetLevelStars("level_2"));
  save.SaveLevelProgress(*levels[1], 2);
  agree("after a win once reset");
  EXPECT_EQ(save.GetLevelStars("level_2"), 1);
}

// The window writes on a thread of its own: the file must end as an immediate write leaves it,
// and what a new record reads back is the last change made.
TEST_F(SaveFixture, WritesInTheBackgroundEndWhereImmediateOnesWould) {
  SaveData::WriteInBackground(true);
  SaveData& save = SaveData::Instance();
  save.SaveLevelProgress(*levels[0], 1);
  save.SetHints(7);
  save.SaveLevelProgress(*levels[1], 0);
  // Changes may still be waiting for the writing thread, so the file is read only after the flush.
  SaveData::FlushWrites();
  std::string landed = ReadFile(File());
  // At least one write is asked for, not three; what counts is the final content.
  EXPECT_GE(Writes(), 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "not saved"));
  // The mode is set by a static call and TearDown does not reset it, so it is switched off here;
  // the EXPECT checks above never leave the test early.
  SaveData::WriteInBackground(false);
  save.SetHints(7);  // the same record written at once
  EXPECT_EQ(landed, ReadFile(File()));
  SaveData::ForgetInstance();
  SaveData& loaded = SaveData::Instance();
  EXPECT_EQ(loaded.Hints(), 7);
  EXPECT_EQ(loaded.GetLevelStars("level_1"), 2);
  EXPECT_EQ(loaded.GetLevelStars("level_2"), 3);
  EXPECT_EQ(loaded.CurrentLevelIndex(), 1);
}
