/*
 * Checks how a board is built from level data: ghosts define the playable cells, tiles only draw
 * them, and the grid is shifted to centre the tiles. Levels are made in memory, handed to the
 * harness and started, after which the tests read the board's own fields. The last test swaps the
 * level on a live board, where contents change but the cell map and the grid's place do not.
 */
#include <gtest/gtest.h>

#include "platform/grid.h"
#include "platform/tilemap.h"
#include "scenes/layout.h"
#include "support/game_harness.h"

using namespace Platform;
using Gameplay::LevelMap;
using TestSupport::GameHarness;

namespace {
// Seven cells: a row of three over a row of four, as three pieces.
Gameplay::Data::LevelPtr StepLevel() {
  // The order sets the indices used below: piece 0 is the upper row of three, piece 1 the left
  // domino and piece 2 the right one.
  return GameHarness::MakeLevel("step", {{{"###"}, {0, 1}}, {{"##"}, {0, 0}}, {{"##"}, {2, 0}}});
}

// Fills every cell of the box and adds no ghosts or pieces, so alignment can depend on the tiles
// alone. The entry count must match the box: 5 x 3 gives 15.
Gameplay::Data::LevelPtr TilesOnly(BoundsInt box) {
  auto level = std::make_shared<Gameplay::Data::Level>();
  level->Name = "tiles";
  level->MapBounds = box;
  level->TilemapData.assign(static_cast<std::size_t>(box.CellCount()), "Board");
  return level;
}
}  // namespace

TEST(BoardTest, TheCellMapHoldsEveryGhostCellOnceAllVacant) {
  GameHarness game({StepLevel()});
  game.StartLevel(0);
  auto& cells = game.Board().MapCells;
  EXPECT_EQ(cells.size(), 7u);
  for (const auto& [cell, state] : cells) EXPECT_EQ(state, LevelMap::CellState::Vacant);
  EXPECT_EQ(game.Board().Ghosts().size(), 3u);
  EXPECT_EQ(game.Board().Shapes().size(), 3u);
}

TEST(BoardTest, AlignmentCentresTheTilesOnTheGridOrigin) {
  struct Case {
    BoundsInt tiles;
    Vector2 shift;
  };
  // The shift is minus the centre of the box. Tiles from (0, 0) to (5, 3) centre on (2.5, 1.5);
  // tiles from (-2, 0) to (2, 4) centre on (0, 2), which leaves x alone.
  const Case cases[] = {
      {{{0, 0, 0}, {5, 3, 1}}, {-2.5f, -1.5f}},
      {{{-2, 0, 0}, {4, 4, 1}}, {0, -2}},
  };
  for (const Case& c : cases) {
    GameHarness game({TilesOnly(c.tiles)});
    game.StartLevel(0);
    Vector3 grid = game.Board().grid->GetTransform().Position();
    EXPECT_FLOAT_EQ(grid.x, Scenes::Layout::BoardOrigin.x + c.shift.x);
    EXPECT_FLOAT_EQ(grid.y, Scenes::Layout::BoardOrigin.y + c.shift.y);
  }
}

TEST(BoardTest, NoLevelWarnsAndBuildsNothing) {
  GameHarness game({StepLevel()});
  // The scene is loaded directly because StartLevel takes the index of a level, and here none may
  // be selected.
  Gameplay::Data::Level::SelectedLevel = nullptr;
  game.GetEngine().LoadSceneImmediate("Game");
  EXPECT_TRUE(game.Log().Contains(LogLevel::Warning, "No Level to load!"));
  EXPECT_TRUE(game.Board().MapCells.empty());
  EXPECT_TRUE(game.Board().Shapes().empty());
}

TEST(BoardTest, TilesDrawTheBoardButGhostsMakeItPlayable) {
  // One extra tile to the right of the bottom row, under no ghost; one ghost cell without a tile.
  auto level = StepLevel();
  // A reference into the level, so widening it changes the level itself. The loop indexes entries
  // by the old width, so the width may only grow after it.
  auto& b = level->MapBounds;
  std::vector<std::string> widened;
  for (int y = 0; y < b.size.y; ++y) {
    for (int x = 0; x < b.size.x; ++x) widened.push_back(level->TilemapData[y * b.size.x + x]);
    widened.push_back(y == 0 ? "Board" : "");
  }
  b.size.x += 1;
  widened[0] = "";  // cell (0, 0)
  level->TilemapData = widened;
  GameHarness game({level});
  game.StartLevel(0);
  game.WaitForBoard();
  EXPECT_FALSE(game.Board().MapCells.count({4, 0}));
  EXPECT_TRUE(game.Board().MapCells.count({0, 0}));
  Vector3 ghost = game.Ghost(2).GetTransform().Position();  // the right-hand domino's place
  // The domino would cover (3, 0) and (4, 0). The second has a tile but is missing from the cell
  // map, so the drop is refused.
  game.DragPieceTo(2, ghost + Vector3(1, 0, 0));            // one cell over the tile without a ghost
  EXPECT_FALSE(game.Piece(2).IsOnBoard());
  game.Step(40);
  game.DropOnGhost(1, 1);  // its place includes the cell without a tile
  EXPECT_TRUE(game.Piece(1).IsOnBoard());
}

TEST(BoardTest, WritingTheLevelReplacesContentsButKeepsCellsAndPlace) {
  GameHarness game({StepLevel(), GameHarness::MakeLevel("square", {{{"##", "##"}, {0, 0}}})});
  game.StartLevel(0);
  LevelMap& board = game.Board();
  // A copy, so the comparison after SetLevel is against the old seven cells, although the new
  // level has only four.
  auto cells = board.MapCells;
  Vector3 grid = board.grid->GetTransform().Position();
  board.SetLevel(Gameplay::Data::Level::Levels()[1]);
  EXPECT_EQ(board.Shapes().size(), 1u);
  EXPECT_EQ(board.Ghosts().size(), 1u);
  EXPECT_EQ(board.RosterGroup()->ChildCount(), 1);
  EXPECT_EQ(board.Map->TileCount(), 4);
  EXPECT_EQ(board.MapCells, cells);
  EXPECT_EQ(board.grid->GetTransform().Position(), grid);
}
