// The levels' summary made at build time: the list comes from it with every level's name and
// whether it can be played, and a level's record is read and checked when it is opened. A
// summary that is damaged or not made from the files at hand is left aside with a warning, and
// every level is read as without one.
#include "gameplay/data/level_summary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gameplay/data/level.h"
#include "gameplay/data/level_checker.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "scenes/game_content.h"
#include "support/platform_fixtures.h"

using namespace Platform;
using Gameplay::Data::Level;
using Gameplay::Data::LevelSummary;
using testing::HasSubstr;

namespace {
// One piece "I2" of two cells on a board of two cells.
std::shared_ptr<const Gameplay::Data::LevelRules> DominoRules() {
  // Static because shapeOf hands out its address: a local shape would be gone once this function
  // returned, while Level keeps using the rules.
  static const Gameplay::Data::TemplateShape domino{{{0, 0}, {1, 0}}, 2, 1};
  auto rules = std::make_shared<Gameplay::Data::LevelRules>();
  rules->shapeOf = [](const std::string& name) { return name == "I2" ? &domino : nullptr; };
  rules->hasTemplate = [](const std::string& path) { return path == "Shapes/I2" || path == "Ghosts/I2"; };
  rules->hasTile = [](const std::string& name) { return name == "Board"; };
  return rules;
}

// The pieces are pasted between the brackets of ShapeData, so an empty string gives an empty array
// and the text stays well-formed JSON.
std::string LevelText(const std::string& pieces) {
  return R"({"ScaleFactor": 0.5, "MapBounds": {"position": [0, 0, 0], "size": [2, 1, 1]},
    "GhostData": [{"name": "I2", "position": [1, 0, 0]}], "ShapeData": [)" +
         pieces + R"(], "TilemapData": ["Board", "Board"]})";
}
// One ghost and one piece of the same two-cell shape, filling a board of size 2 by 1.
const std::string Good = LevelText(R"({"name": "I2", "position": [0, -1, 0]})");
// It parses, yet there is no piece to fill the board, so it fails the level check and not the JSON
// reader.
const std::string NoPieces = LevelText("");

// Three levels on disk: indexes 0 and 2 can be played, index 1 cannot. Level keeps its rules and
// its list in static state, so the fixture sets both up and clears both, or one test's levels
// would reach the next.
struct SummaryFixture : ::testing::Test {
  TestSupport::TempFolder folder;
  std::unique_ptr<Engine> engine;
  void SetUp() override {
    Level::SetRules(DominoRules());
    Level::UnloadLevels();
    engine = std::make_unique<Engine>(EngineConfig{.assetsDir = folder / "assets", .dataDir = folder / "data"});
    // No level's text depends on this file. It is there to be the summary's input, so a test can
    // make the summary stale without touching a level.
    folder.Write("assets/rules.txt", "the rules");
    folder.Write("assets/Levels/level_001.json", Good);
    folder.Write("assets/Levels/level_002.json", NoPieces);
    folder.Write("assets/Levels/level_003.json", Good);
  }
  void TearDown() override {
    // The list and the rules go before the engine, so nothing in Level's static state is left over
    // from an engine that is gone.
    Level::UnloadLevels();
    Level::SetRules(nullptr);
    engine.reset();
  }
  std::filesystem::path SummaryPath() const { return folder / "assets" / Level::SummaryFile; }
  // The summary of the levels as a full read gives them, resting on rules.txt.
  std::string MakeSummary() {
    // The full read below reports level_002 as an error. This capture is there for that message,
    // which is no part of what the tests count.
    LogCapture quiet;
    // Forces a new read. Callers write the summary only after this function has returned, so on
    // their first call there is no summary on disk and the list comes from the level files
    // themselves.
    Level::UnloadLevels();
    std::string error;
    auto summary = LevelSummary::Of(Level::Levels(), {"rules.txt"}, engine->GetResources(), error);
    EXPECT_TRUE(summary) << error;
    // Without this the caller's next Levels() would get the list read here and never look at the
    // summary.
    Level::UnloadLevels();
    return summary ? summary->ToText() : "";
  }
};
}  // namespace

TEST_F(SummaryFixture, TheListComesFromTheSummaryAndARecordIsReadWhenOpened) {
  LogCapture fullLog;
  // A copy, not a reference: the shared pointers keep these fully read levels alive when
  // MakeSummary unloads the list, so they can be compared below.
  const std::vector<std::shared_ptr<Level>> full = Level::Levels();
  const std::string text = MakeSummary();
  folder.Write("assets/Levels.json.summary", text);

  LogCapture log;
  const auto& levels = Level::Levels();
  ASSERT_EQ(levels.size(), 3u);
  for (std::size_t i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(levels[i]->Name, full[i]->Name);
    EXPECT_EQ(levels[i]->SourcePath, full[i]->SourcePath);
    EXPECT_EQ(levels[i]->Problem, full[i]->Problem) << "the same words, naming the same file";
  }
  EXPECT_FALSE(levels[1]->Playable());
  // The one error is for level_002. Its problem comes out of the summary and is still logged when
  // the list is made.
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the level that cannot be played is told at the start, as without";
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  // The file holds one ghost, so an empty list shows that only the name and the problem are known
  // so far.
  EXPECT_TRUE(levels[2]->GhostData.empty()) << "not read before it is opened";
  // The search starts after the index given: from 0 it passes over level 1, which cannot be
  // played, and stops at 2.
  EXPECT_EQ(Level::NextPlayable(0), 2);

  // ReadRecord fills in the same Level object that the list holds, so the fields compared below
  // are there only after this call.
  ASSERT_TRUE(levels[2]->ReadRecord());
  EXPECT_EQ(levels[2]->ScaleFactor, full[2]->ScaleFactor);
  EXPECT_EQ(levels[2]->MapBounds.size, full[2]->MapBounds.size);
  ASSERT_EQ(levels[2]->GhostData.size(), 1u);
  EXPECT_EQ(levels[2]->GhostData[0].position, full[2]->GhostData[0].position);
  ASSERT_EQ(levels[2]->ShapeData.size(), 1u);
  EXPECT_EQ(levels[2]->ShapeData[0].position, full[2]->ShapeData[0].position);
  EXPECT_EQ(levels[2]->TilemapData, full[2]->TilemapData);
  EXPECT_TRUE(levels[2]->ReadRecord()) << "read once, then kept";
  // The summary already gives this level a problem, so opening it fails too.
  EXPECT_FALSE(levels[1]->ReadRecord());
}

TEST_F(SummaryFixture, ALevelBrokenSinceTheSummaryIsRefusedWhenOpenedNamingItsFile) {
  folder.Write("assets/Levels.json.summary", MakeSummary());
  folder.Write("assets/Levels/level_001.json", "{");  // rules.txt, what the summary rests on, is the same

  LogCapture log;
  const auto& levels = Level::Levels();
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_TRUE(levels[0]->Playable()) << "as far as the summary knows";
  // The failed read turns a level that counted as playable into one that is not: it sets Problem
  // and logs an error, which the next lines check.
  EXPECT_FALSE(levels[0]->ReadRecord());
  EXPECT_THAT(levels[0]->Problem, HasSubstr((folder / "assets/Levels/level_001.json").string()));
  EXPECT_THAT(levels[0]->Problem, HasSubstr("not valid JSON"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "level_001.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be played"));
  // Starting from -1 takes in index 0. That level has just failed and level 1 has no pieces, so
  // the answer is 2.
  EXPECT_EQ(Level::NextPlayable(-1), 2) << "passed over from now on";
}

TEST_F(SummaryFixture, ASummaryThatIsDamagedOrStaleIsLeftAsideAndEveryLevelIsRead) {
  const std::string made = MakeSummary();
  // Everything from the first level line on, without the header and the input line, so that a case
  // can put its own lines before it.
  const std::string levelLines = made.substr(made.find("level "));
  struct Case {
    const char* label;
    std::string text;
    std::string rules;  // rules.txt at the start
    const char* told;
  };
  // Each case spoils one thing. "cut short" drops only the last newline, which is enough for the
  // text to count as incomplete. "12ab" is four hex digits where 64 bits take sixteen. In the
  // empty problem, a tab announces a reason and none follows. The last case leaves the summary
  // whole and changes the input instead.
  const Case cases[] = {
      {"no header", "TESSELSUMMARY 9\n" + levelLines, "the rules", "line 1: not a level summary"},
      {"cut short", made.substr(0, made.size() - 1), "the rules", "cut short"},
      {"a short fingerprint", "TESSELSUMMARY 1\ninput 12ab rules.txt\n" + levelLines, "the rules", "line 2: an input"},
      {"a problem left empty", made + "level level_004\t\n", "the rules", "why it cannot be played"},
      {"a name leading out of the folder", made + "level ../saves\n", "the rules", "\"../saves\" is not a file name"},
      {"a line of neither", made + "pieces 3\n", "the rules", "neither an input nor a level"},
      {"no input", "TESSELSUMMARY 1\n" + levelLines, "the rules", "no input"},
      {"empty", "", "the rules", "empty"},
      {"rules changed since", made, "other rules", "rules.txt is not the file the summary was made from"},
  };
  // Both files are written again in each round, so nothing spoiled by one case carries over to the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    folder.Write("assets/Levels.json.summary", c.text);
    folder.Write("assets/rules.txt", c.rules);
    Level::UnloadLevels();
    LogCapture log;
    const auto& levels = Level::Levels();
    ASSERT_EQ(levels.size(), 3u);
    // Level 0 already has its ghost without a call to ReadRecord, which shows that the list came
    // from the level files.
    EXPECT_EQ(levels[0]->GhostData.size(), 1u) << "read at once, as without a summary";
    EXPECT_FALSE(levels[1]->Playable());
    // Exactly one warning, so the two checks below, for the path and for the reason, must both be
    // met by the same message.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, SummaryPath().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.told));
  }
}

// Sealed files came whole from the build that made the summary: it is taken without a look at
// them, so a change since (which sealed files cannot have) goes unseen.
TEST_F(SummaryFixture, ASealedRootsSummaryIsTakenWithoutFingerprintingItsInputs) {
  folder.Write("assets/Levels.json.summary", MakeSummary());
  // The same change that makes the summary stale in the test above. Here it must go unnoticed,
  // because the resources are sealed before the list is asked for.
  folder.Write("assets/rules.txt", "other rules");
  engine->GetResources().Seal();
  LogCapture log;
  const auto& levels = Level::Levels();
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_TRUE(levels[0]->GhostData.empty()) << "from the summary: not read before it is opened";
  EXPECT_FALSE(levels[1]->Playable());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(LevelSummary, FingerprintsAreFnv1aOf64Bits) {
  // The published test values of FNV-1a, 64 bits.
  EXPECT_EQ(LevelSummary::Fingerprint(""), 0xcbf29ce484222325ull);
  // One byte checks a single round of the hash; the six of "foobar" check that the rounds are
  // chained in order.
  EXPECT_EQ(LevelSummary::Fingerprint("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(LevelSummary::Fingerprint("foobar"), 0x85944171f73967e8ull);
}

TEST(LevelSummary, ItsTextGivesBackWhatWasWritten) {
  LevelSummary summary;
  // Both fingerprints have leading zeros. They must be written at full width, since a fingerprint
  // with too few digits is refused on reading.
  summary.inputs = {{"Levels.json.pack", 0x00ff00ff00ff00ffull}, {"shapes.json", 1}};
  // The name with a space and the problem with quotes and a colon must not be split at the wrong
  // place. The empty problem stands for a playable level.
  summary.entries = {{"level 001", ""}, {"level_002", "rule \"pieces\": no piece"}};
  std::string error;
  auto read = LevelSummary::Parse(summary.ToText(), "s", error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->inputs.size(), 2u);
  EXPECT_EQ(read->inputs[0].path, "Levels.json.pack");
  EXPECT_EQ(read->inputs[0].fingerprint, 0x00ff00ff00ff00ffull);
  EXPECT_EQ(read->inputs[1].fingerprint, 1u);
  ASSERT_EQ(read->entries.size(), 2u);
  EXPECT_EQ(read->entries[0].name, "level 001");
  EXPECT_EQ(read->entries[0].problem, "");
  EXPECT_EQ(read->entries[1].problem, "rule \"pieces\": no piece");
}

// The web build's summary step over the shipped levels: a start from it knows what reading
// every level knows, and each record read when opened is the level the full read gave.
TEST(ShippedLevelSummary, AStartFromItKnowsWhatReadingEveryLevelKnows) {
#ifndef TESSEL_TEST_LEVEL_PACK
  GTEST_SKIP() << "node is not installed: the web's level pack was not built";
#else
  TestSupport::TempFolder folder;
  // Binary, so the copy keeps the pack's bytes exactly; a text stream may change line ends on some
  // platforms.
  std::ifstream in(TESSEL_TEST_LEVEL_PACK, std::ios::binary);
  ASSERT_TRUE(in) << TESSEL_TEST_LEVEL_PACK;
  std::stringstream pack;
  pack << in.rdbuf();
  folder.Write("root/Levels.json.pack", pack.str());
  Engine engine(EngineConfig{.assetsDir = folder / "root", .dataDir = folder / "data"});
  // The temporary root holds only the pack. The other files, shapes.json among them, are found
  // through this second root.
  engine.GetResources().AddSearchRoot(TESSEL_SOURCE_ASSETS);
  ASSERT_TRUE(Scenes::RegisterGameContent(engine));
  Level::UnloadLevels();
  // Copied for the same reason as in the fixture's test: these levels must outlive the unload
  // below.
  const std::vector<std::shared_ptr<Level>> full = Level::Levels();
  ASSERT_FALSE(full.empty());
  std::string error;
  auto summary = LevelSummary::Of(full, {"Levels.json.pack", "shapes.json"}, engine.GetResources(), error);
  ASSERT_TRUE(summary) << error;
  folder.Write(std::string("root/") + Level::SummaryFile, summary->ToText());

  Level::UnloadLevels();
  LogCapture log;
  const auto& summed = Level::Levels();
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the summary matches the files it was made from";
  ASSERT_EQ(summed.size(), full.size());
  for (std::size_t i = 0; i < full.size(); i++) {
    SCOPED_TRACE(full[i]->Name);
    EXPECT_EQ(summed[i]->Name, full[i]->Name);
    EXPECT_EQ(summed[i]->Problem, full[i]->Problem);
    // This must run before the ToJson comparison, since a level from the summary has no record
    // until it is opened. It also has to return false for exactly those levels the full read found
    // unplayable.
    EXPECT_EQ(summed[i]->ReadRecord(), full[i]->Playable());
    if (full[i]->Playable()) EXPECT_EQ(summed[i]->ToJson(), full[i]->ToJson());
  }
  // There is no fixture here to clean up, so the static list and rules are cleared by hand while
  // the local engine still exists.
  Level::UnloadLevels();
  Level::SetRules(nullptr);
#endif
}
