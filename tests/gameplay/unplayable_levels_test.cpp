// A level file that cannot be played keeps its place in the list: it is named in the log with
// what is wrong, shown as unavailable on the map, and passed over by the play button and by the
// move to the next level; no other level's index changes.
#include <gtest/gtest.h>

#include <limits>

#include "gameplay/data/level.h"
#include "gameplay/data/level_checker.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "progress/save_data.h"
#include "support/game_harness.h"
#include "support/platform_fixtures.h"
#include "ui/map/map_button.h"
#include "ui/map/map_panel.h"
#include "ui/menu/play_button.h"

using namespace Platform;
using Gameplay::Data::Level;
using Gameplay::Data::LevelRules;
using Gameplay::Data::TemplateShape;
using TestSupport::GameHarness;

namespace {
// A domino "I2" and a single cell "I1"; a good level is one domino on a board of two cells.
std::shared_ptr<const LevelRules> SmallRules() {
  static const TemplateShape domino{{{0, 0}, {1, 0}}, 2, 1}, single{{{0, 0}}, 1, 1};
  auto rules = std::make_shared<LevelRules>();
  rules->shapeOf = [](const std::string& name) -> const TemplateShape* {
    return name == "I2" ? &domino : name == "I1" ? &single : nullptr;
  };
  rules->hasTemplate = [](const std::string& path) { return path.size() > 7 && path.find("/I") != std::string::npos; };
  rules->hasTile = [](const std::string& name) { return name == "Board"; };
  return rules;
}

std::string LevelText(const std::string& ghosts, const std::string& pieces, const std::string& extra = "",
                      const std::string& bounds = "[2, 1, 1]", const std::string& tiles = R"("Board", "Board")") {
  return R"({"ScaleFactor": 0.5, "MapBounds": {"position": [0, 0, 0], "size": )" + bounds + R"(},
    "GhostData": [)" +
         ghosts + R"(], "ShapeData": [)" + pieces + "]" + extra + R"(, "TilemapData": [)" + tiles + "]}";
}
const std::string Ghost = R"({"name": "I2", "position": [1, 0, 0]})";
const std::string Piece = R"({"name": "I2", "position": [0, -1, 0]})";
const std::string OtherPiece = R"({"name": "I2", "position": [3, -1, 0]})";

struct FolderFixture : ::testing::Test {
  TestSupport::TempFolder folder;
  std::unique_ptr<Engine> engine;
  void SetUp() override {
    Level::SetRules(SmallRules());
    Level::UnloadLevels();
    engine = std::make_unique<Engine>(EngineConfig{.assetsDir = folder / "assets", .dataDir = folder / "data"});
  }
  void TearDown() override {
    Level::UnloadLevels();
    Level::SetRules(nullptr);
    engine.reset();
  }
  void Put(const std::string& name, const std::string& text) { folder.Write("assets/Levels/" + name, text); }
};
}  // namespace

TEST_F(FolderFixture, ALevelThatCannotBePlayedKeepsItsSlotAndIsNamedWithTheRule) {
  struct Case {
    const char* label;
    std::string file;  // the middle one of three
    std::string text;
    const char* problem;
  };
  const Case cases[] = {
      {"no pieces", "level_002.json", LevelText(Ghost, ""), "rule \"pieces\""},
      {"an extra piece", "level_002.json", LevelText(Ghost, Piece + ", " + OtherPiece), "extra piece I2"},
      {"a piece that is not the ghost's", "level_002.json",
       LevelText(Ghost, R"({"name": "I1", "position": [0, -1, 0]})"), "rule \"pieces-match-ghosts\""},
      {"ghosts on one place", "level_002.json", LevelText(Ghost + ", " + Ghost, Piece + ", " + OtherPiece),
       "rule \"ghost-overlap\""},
      {"a ghost off the cells", "level_002.json", LevelText(R"({"name": "I2", "position": [1.5, 0, 0]})", Piece),
       "rule \"ghost-place\""},
      {"a second piece list", "level_002.json", LevelText(Ghost, Piece, R"(, "ShapeData": [])"), "\"ShapeData\" twice"},
      {"a box of 2^30 by 2^30", "level_002.json", LevelText(Ghost, Piece, "", "[1073741824, 1073741824, 1]"),
       "within 2^20"},
      {"a ghost at 1e308", "level_002.json", LevelText(R"({"name": "I2", "position": [1e308, 0, 0]})", Piece),
       "within 2^20"},
      {"not JSON", "level_002.json", "{", "not valid JSON"},
      {"a name that is not UTF-8", "level_002\xff.json", LevelText(Ghost, Piece), "rule \"name\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove_all(folder / "assets");
    Level::UnloadLevels();
    Put("level_001.json", LevelText(Ghost, Piece));
    Put(c.file, c.text);
    Put("level_003.json", LevelText(Ghost, Piece));
    LogCapture log;
    const auto& levels = Level::Levels();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_TRUE(levels[0]->Playable()) << levels[0]->Problem;
    EXPECT_FALSE(levels[1]->Playable());
    EXPECT_TRUE(levels[2]->Playable()) << levels[2]->Problem;
    EXPECT_EQ(levels[2]->Name, "level_003");
    EXPECT_EQ(levels[2]->Index(), 2) << "no level moves up";
    EXPECT_NE(levels[1]->Problem.find((folder / "assets/Levels" / c.file).string()), std::string::npos)
        << levels[1]->Problem;
    EXPECT_NE(levels[1]->Problem.find(c.problem), std::string::npos) << levels[1]->Problem;
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be played"));
    EXPECT_EQ(Level::NextPlayable(0), 2);
  }
}

TEST_F(FolderFixture, ALinkThatLoopsOrAFolderInTheLevelsIsABadSlotNotACrash) {
  Put("level_001.json", LevelText(Ghost, Piece));
  std::filesystem::create_symlink("level_002.json", folder / "assets/Levels/level_002.json");
  std::filesystem::create_directories(folder / "assets/Levels/level_003.json");
  Put("level_004.json", LevelText(Ghost, Piece));
  LogCapture log;
  const auto& levels = Level::Levels();
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_FALSE(levels[1]->Playable());
  EXPECT_FALSE(levels[2]->Playable());
  EXPECT_NE(levels[2]->Problem.find("is a folder"), std::string::npos) << levels[2]->Problem;
  EXPECT_TRUE(levels[3]->Playable()) << levels[3]->Problem;
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

namespace {
// Eight rows; the second, third and sixth cannot be played.
std::vector<Gameplay::Data::LevelPtr> LevelsWithGaps() {
  auto levels = GameHarness::RowLevels(8);
  for (int bad : {1, 2, 5}) levels[static_cast<std::size_t>(bad)]->Problem = "Level file x: broken on purpose";
  return levels;
}
}  // namespace

TEST(UnplayableLevels, TheMapShowsThemUnavailableAndTheNextLevelPassesOverThem) {
  using Type = UI::Map::MapButton::MapButtonType;
  const Type U = Type::Unlocked, L = Type::Locked, C = Type::Current, X = Type::Unavailable;
  struct Case {
    int furthestWon;
    std::vector<Type> types;
    int playButton;
  };
  const Case cases[] = {
      {-1, {C, X, X, L, L, X, L, L}, 0},
      {0, {U, X, X, C, L, X, L, L}, 3},
      {4, {U, X, X, U, U, X, C, L}, 6},
      {7, {U, X, X, U, U, X, U, U}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.furthestWon);
    GameHarness game(LevelsWithGaps());
    game.WriteSave(c.furthestWon);
    game.GetEngine().LoadSceneImmediate("Menu");
    game.Step();
    std::vector<Type> types;
    auto* panel = game.GetEngine().FindObjectOfType<UI::Map::MapPanel>();
    ASSERT_NE(panel, nullptr);
    for (Transform* child : panel->GetScrollRect()->content->GetTransform().Children())
      if (auto* button = child->GetGameObject().GetComponent<UI::Map::MapButton>()) {
        types.push_back(button->ButtonType);
        if (button->ButtonType == X) EXPECT_FALSE(button->GetButton()->Interactable());
      }
    EXPECT_EQ(types, c.types);
    EXPECT_EQ(UI::MainMenu::PlayButton::LastLevelIndex(), c.playButton);
    EXPECT_EQ(Level::NextPlayable(std::numeric_limits<int>::max()), -1) << "no index past the last overflows";
  }
}

TEST(UnplayableLevels, AWinMovesOnToTheNextLevelThatCanBePlayed) {
  GameHarness game(LevelsWithGaps());
  game.StartLevel(0);
  game.WaitForBoard();
  for (int i = 0; i < 2; ++i) game.DropOnGhost(i, i);
  game.StepSeconds(5);
  ASSERT_TRUE(Level::SelectedLevel);
  EXPECT_EQ(Level::SelectedLevel->Index(), 3);
  EXPECT_EQ(game.GetEngine().ActiveScene().Name(), "Game");
  EXPECT_EQ(Misc::SaveData::Instance().CurrentLevelIndex(), 0);
}

TEST(UnplayableLevels, TheBoardRefusesOne) {
  GameHarness game(LevelsWithGaps());
  game.StartLevel(1);
  game.Step();
  EXPECT_TRUE(game.Board().Shapes().empty());
  EXPECT_TRUE(game.Log().Contains(LogLevel::Error, "Level 2 cannot be played: Level file x: broken on purpose"));
}
