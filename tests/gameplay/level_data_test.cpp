/*
 * Checks level files from JSON text to a built board: parsing, the order of tile entries, error
 * messages, the list of levels and the way back to JSON. Tests of the list use LevelsFolder, which
 * points an engine at a temporary folder. That list is read once and shared by the whole process,
 * so it has to be unloaded before and after each use. The conversion helpers and a board with an
 * unknown piece name are covered too.
 */
#include <gtest/gtest.h>

#include "gameplay/data/level.h"
#include "gameplay/extensions.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "support/game_harness.h"
#include "support/platform_fixtures.h"

using namespace Platform;
using Gameplay::Data::Level;
using TestSupport::TempFolder;

namespace {
// Six entries for a box of 3 x 2 cells whose low corner is (-2, -1). Entries 1 and 4 are null,
// which leaves four tiles.
const char* ValidLevel = R"({"ScaleFactor": 0.5,
  "MapBounds": {"position": [-2, -1, 0], "size": [3, 2, 1]},
  "GhostData": [{"name": "D2-0", "position": [0, 0, 0]}],
  "ShapeData": [{"name": "D2-0", "position": [1, -2, 0]}],
  "TilemapData": ["Board", null, "Board", "Board", null, "Board"]})";

// The engine is declared after the folder, so it is destroyed first, while its files still exist.
struct LevelsFolder {
  TempFolder assets;
  std::unique_ptr<Engine> engine;
  explicit LevelsFolder(std::vector<std::pair<std::string, std::string>> files) {
    for (auto& [name, text] : files) assets.Write("Levels/" + name, text);
    EngineConfig config;
    config.assetsDir = assets.Path();
    config.dataDir = assets.Path() / "data";
    engine = std::make_unique<Engine>(config);
    // Drops a list that an earlier test may have loaded, so the next call to Levels reads this
    // folder.
    Level::UnloadLevels();
  }
  ~LevelsFolder() { Level::UnloadLevels(); }
};
}  // namespace

TEST(LevelDataTest, EntriesMapToCellsXFastestThenY) {
  auto level = Level::Parse("l", ValidLevel, "l.json", nullptr);
  ASSERT_TRUE(level);
  // Entry i lies at x = -2 + i % 3 and y = -1 + i / 3: entry 3 starts the second row at (-2, 0),
  // entry 5 ends it at (0, 0).
  EXPECT_EQ(level->CellOfEntry(0), Vector3Int(-2, -1, 0));
  EXPECT_EQ(level->CellOfEntry(2), Vector3Int(0, -1, 0));
  EXPECT_EQ(level->CellOfEntry(3), Vector3Int(-2, 0, 0));
  EXPECT_EQ(level->CellOfEntry(5), Vector3Int(0, 0, 0));
  EXPECT_EQ(level->CellCount(), 4);  // the holes do not shift the entries behind them
  level->TilemapData.assign(6, "");
  EXPECT_EQ(level->CellCount(), 0);
}

TEST(LevelDataTest, ANewLevelIsEmpty) {
  Level level;
  EXPECT_EQ(level.ScaleFactor, 0);
  EXPECT_EQ(level.MapBounds, BoundsInt{});
  EXPECT_TRUE(level.GhostData.empty() && level.ShapeData.empty() && level.TilemapData.empty());
}

TEST(LevelDataTest, BadFilesAreRefusedWithTheFileAndTheProblem) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // In order: broken syntax, one tile for two cells, a missing scale, and a ghost whose name is a
  // number. The last message must also tell which entry is wrong.
  const Case cases[] = {
      {"{not json", "not valid JSON"},
      {R"({"ScaleFactor": 1, "MapBounds": {"position": [0,0,0], "size": [2,1,1]}, "GhostData": [], "ShapeData": [],
           "TilemapData": ["Board"]})",
       "has 1 entries but \"MapBounds\" covers 2 cells"},
      {R"({"MapBounds": {"position": [0,0,0], "size": [1,1,1]}, "GhostData": [], "ShapeData": [], "TilemapData": [null]})",
       "\"ScaleFactor\""},
      {R"({"ScaleFactor": 1, "MapBounds": {"position": [0,0,0], "size": [1,1,1]}, "GhostData": [{"name": 3}],
           "ShapeData": [], "TilemapData": [null]})",
       "\"GhostData\" entry 0"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Level::Parse("broken", c.text, "Levels/broken.json", &error)) << c.text;
    EXPECT_NE(error.find("Levels/broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

TEST(LevelDataTest, LevelsLoadInFileNameOrderOnceAndABrokenFileKeepsItsPlace) {
  // Given out of order to show the sorting, with a text file that must be passed over.
  LevelsFolder folder({{"b.json", ValidLevel}, {"a.json", ValidLevel}, {"c.json", "{oops"}, {"notes.txt", "x"}});
  LogCapture log;
  const auto& first = Level::Levels();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0]->Name, "a");
  EXPECT_EQ(first[1]->Name, "b");
  EXPECT_EQ(first[2]->Name, "c");
  // A broken file still takes a slot, so the positions of the levels behind it do not depend on
  // whether it could be read.
  EXPECT_FALSE(first[2]->Playable()) << "kept in its slot, out of play";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "c.json"));
  EXPECT_EQ(first[0]->Index(), 0);
  EXPECT_EQ(first[1]->Index(), 1);
  // A level that is not in the list has no position and gives -1.
  EXPECT_EQ(Level().Index(), -1);

  // This name would sort before the others, so a second read of the folder would show in the size
  // and the order.
  folder.assets.Write("Levels/0.json", ValidLevel);
  const auto& second = Level::Levels();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.size(), 3u);  // added after the first read: not seen
}

TEST(LevelDataTest, AFolderWithoutLevelsGivesAnEmptyList) {
  LevelsFolder folder({});
  EXPECT_TRUE(Level::Levels().empty());
}

TEST(LevelDataTest, RoundTripsThroughItsJson) {
  auto level = Level::Parse("l", ValidLevel, "l.json", nullptr);
  ASSERT_TRUE(level);
  // The written text is parsed again and the results compared, so the test does not depend on the
  // layout of the JSON.
  auto again = Level::Parse("l", level->ToJson(), "again.json", nullptr);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->MapBounds, level->MapBounds);
  EXPECT_EQ(again->TilemapData, level->TilemapData);
  EXPECT_EQ(again->ShapeData[0].position, level->ShapeData[0].position);
  EXPECT_FLOAT_EQ(again->ScaleFactor, 0.5f);
}

TEST(ExtensionsTest, Conversions) {
  using Misc::Extensions;
  // Fractions are cut towards zero, not floored: -0.5 becomes 0 and 1.7 becomes 1. The same holds
  // for -1.9 below, which gives -1.
  EXPECT_EQ(Extensions::ToVector2Int(Vector3(-0.5f, 1.7f, 3)), Vector2Int(0, 1));
  EXPECT_EQ(Extensions::ToVector2Int(Vector3Int(4, -5, 6)), Vector2Int(4, -5));
  EXPECT_EQ(Extensions::ToVector3Int(Vector2Int(2, 3)), Vector3Int(2, 3, 0));
  EXPECT_EQ(Extensions::ToVector3Int(Vector3(-1.9f, 2.9f, 0.5f)), Vector3Int(-1, 2, 0));
  EXPECT_EQ(Extensions::Modified({1, 2, 3}, 5), Vector3Int(6, 2, 3));
  // The optional arguments are added to x, y and z, and an empty one leaves its part alone: (1, 2
  // - 2, 3 + 1).
  EXPECT_EQ(Extensions::Modified({1, 2, 3}, std::nullopt, -2, 1), Vector3Int(1, 0, 4));
  EXPECT_EQ(Extensions::Modified({1, 2, 3}), Vector3Int(1, 2, 3));
}

TEST(LevelDataTest, ABoardWithAMissingTemplateLogsItAndCarriesOn) {
  auto level = TestSupport::GameHarness::MakeLevel("missing", {{{"##"}, {0, 0}}, {{"##"}, {0, 1}}});
  // Only the piece in the tray is renamed; its ghost keeps a good name. The board thus has one
  // piece but still all four cells.
  level->ShapeData[1].name = "Nope";
  TestSupport::GameHarness game({level});
  game.StartLevel(0);
  EXPECT_TRUE(game.Log().Contains(LogLevel::Error, "no piece template \"Nope\""));
  EXPECT_TRUE(game.Log().Contains(LogLevel::Error, "missing.json"));
  EXPECT_EQ(game.Board().Shapes().size(), 1u);
  EXPECT_EQ(game.Board().MapCells.size(), 4u);
}
