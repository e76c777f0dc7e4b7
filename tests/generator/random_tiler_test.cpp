/*
 * Tiles boards with RandomTiler and checks the outcome it reports: a full cover within the
 * options, a proof that none exists, or a stop at the node limit. A placed piece is an index into
 * the catalogue plus an anchor, so the tests rebuild its cells from the same catalogue the tiler
 * was given. The last tests pin the numbers drawn by SeededRandom, on which repeatable levels
 * depend.
 */
#include "generator/random_tiler.h"

#include <gtest/gtest.h>

#include <set>

#include "generator/seeded_random.h"

namespace {

using namespace Generator;

// Built at the first call and kept until the program ends, so every tiler and every piece index in
// these tests refers to the same list.
const ShapeCatalogue& Catalogue() {
  static const ShapeCatalogue catalogue = ShapeCatalogue::Generate();
  return catalogue;
}

// The assertion on the outcome leaves only this helper, so a caller goes on to its next check
// after a failure.
void ExpectCovers(const Board& board, const RandomTiling& tiling, const RandomTilingOptions& options) {
  ASSERT_EQ(tiling.Result, RandomTiling::Outcome::Found);
  std::set<Cell> covered;
  for (const PlacedShape& piece : tiling.Pieces) {
    const Shape& shape = Catalogue().Shapes().at(piece.Shape);
    EXPECT_NE(std::find(options.Sizes.begin(), options.Sizes.end(), shape.Size), options.Sizes.end());
    for (const Cell& c : shape.Cells.Cells()) {
      const Cell at{piece.Anchor.X + c.X, piece.Anchor.Y + c.Y};
      EXPECT_TRUE(board.Contains(at));
      EXPECT_TRUE(covered.insert(at).second) << "cell covered twice";
    }
  }
  // No cell lies off the board and none is covered twice, so equal counts are enough to show that
  // no cell is left bare.
  EXPECT_EQ(static_cast<int>(covered.size()), board.CellCount());
  const int count = static_cast<int>(tiling.Pieces.size());
  EXPECT_GE(count, options.MinPieces);
  // A maximum of 0 means no upper limit.
  if (options.MaxPieces > 0) {
    EXPECT_LE(count, options.MaxPieces);
  }
}

Board Frame() {
  // 7 x 7 with a 3 x 3 hole, away from the origin.
  std::vector<Cell> cells;
  // The frame has 49 - 9 = 40 cells, with x from 3 to 9 and y from -9 to -3, so the tiler must
  // cope with negative coordinates too.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x)
      if (x < 2 || x > 4 || y < 2 || y > 4) cells.push_back(Cell{x + 3, y - 9});
  return Board(cells);
}

TEST(RandomTiler, CoversEveryCellOnceWithAllowedSizes) {
  struct Case {
    Board board;
    RandomTilingOptions options;
  };
  // Some piece limits are tight: 30 cells in at most 15 pieces of size 1 or 2 leave room for
  // dominoes only, and 64 cells in 14 to 16 pieces need an average size of at least 4.
  const std::vector<Case> cases{
      {Board::Rectangle(6, 6), {.Sizes = {2, 3, 4}, .Seed = 1}},
      {Board::Rectangle(10, 10), {.Sizes = {5}, .Seed = 7}},
      {Board::Rectangle(5, 4), {.Sizes = {4}, .Seed = 3}},
      {Frame(), {.Sizes = {3, 4}, .Seed = 11}},
      {Board::Rectangle(8, 8), {.Sizes = {2, 3, 4, 5}, .MinPieces = 14, .MaxPieces = 16, .Seed = 5}},
      {Board::Rectangle(6, 5), {.Sizes = {1, 2}, .MaxPieces = 15, .Seed = 2}},
  };
  const RandomTiler tiler(Catalogue());
  for (const Case& c : cases) {
    // The trace names the board by its size, so 10 x 10 shows as 1010.
    SCOPED_TRACE(c.board.Width() * 100 + c.board.Height());
    ExpectCovers(c.board, tiler.Tile(c.board, c.options), c.options);
  }
}

TEST(RandomTiler, SameSeedSameTilingOtherSeedsOtherTilings) {
  const RandomTiler tiler(Catalogue());
  const Board board = Board::Rectangle(7, 7);
  std::set<std::vector<std::pair<int, int>>> seen;
  for (std::uint32_t seed = 0; seed < 6; ++seed) {
    const RandomTilingOptions options{.Sizes = {2, 3, 4}, .Seed = seed};
    const RandomTiling first = tiler.Tile(board, options);
    const RandomTiling again = tiler.Tile(board, options);
    ExpectCovers(board, first, options);
    EXPECT_EQ(first.Pieces, again.Pieces);
    std::vector<std::pair<int, int>> key;
    // Both coordinates fit in one number because they stay below 100 on this board, so different
    // anchors give different keys.
    for (const PlacedShape& p : first.Pieces) key.emplace_back(p.Shape, p.Anchor.X * 100 + p.Anchor.Y);
    seen.insert(key);
  }
  // One repeat among the six seeds is allowed, since two seeds may happen on the same tiling.
  EXPECT_GE(seen.size(), 5u);
}

TEST(RandomTiler, FailsFastOnBoardsItCannotTile) {
  const RandomTiler tiler(Catalogue());
  // Seven cells cannot be made of fives; a lone cell beside a 2 x 2 block cannot be made of
  // dominoes.
  const RandomTiling seven = tiler.Tile(Board::Rectangle(7, 1), {.Sizes = {5}});
  EXPECT_EQ(seven.Result, RandomTiling::Outcome::Impossible);
  // Seven is not a multiple of five, which is settled by counting, before any search node is
  // spent.
  EXPECT_EQ(seven.Nodes, 0u);
  // The block of four and the separate column of three make seven cells, an odd number that
  // dominoes cannot fill.
  const Board split({Cell{0, 0}, Cell{1, 0}, Cell{0, 1}, Cell{1, 1}, Cell{3, 0}, Cell{3, 1}, Cell{3, 2}});
  EXPECT_EQ(tiler.Tile(split, {.Sizes = {2}}).Result, RandomTiling::Outcome::Impossible);
  // 4 x 5 by the fixed tetrominoes, but no more than four pieces: 20 cells need five.
  EXPECT_EQ(tiler.Tile(Board::Rectangle(4, 5), {.Sizes = {4}, .MaxPieces = 4}).Result,
            RandomTiling::Outcome::Impossible);
}

TEST(RandomTiler, StopsAtTheNodeLimit) {
  const RandomTiler tiler(Catalogue());
  // A full cover takes twenty pentominoes, far more than three nodes allow. Giving up is reported
  // apart from Impossible, as it says nothing about whether a tiling exists, and no partial tiling
  // is handed back.
  const RandomTiling tiling = tiler.Tile(Board::Rectangle(10, 10), {.Sizes = {5}, .NodeLimit = 3});
  EXPECT_EQ(tiling.Result, RandomTiling::Outcome::NodeLimit);
  EXPECT_TRUE(tiling.Pieces.empty());
}

TEST(RandomTiler, RejectsOptionsThatMakeNoSense) {
  const RandomTiler tiler(Catalogue());
  const Board board = Board::Rectangle(4, 4);
  // Bad options throw instead of giving an Impossible outcome: no sizes at all, a size above the
  // catalogue's 5, and a minimum above the maximum.
  EXPECT_THROW(tiler.Tile(board, {.Sizes = {}}), std::invalid_argument);
  EXPECT_THROW(tiler.Tile(board, {.Sizes = {6}}), std::invalid_argument);
  EXPECT_THROW(tiler.Tile(board, {.Sizes = {2}, .MinPieces = 5, .MaxPieces = 4}), std::invalid_argument);
}

// Pinned values: a change here changes every level cut from a seed.
TEST(SeededRandom, DrawsTheSameOnEveryMachine) {
  SeededRandom draws(42);
  std::vector<std::uint32_t> got;
  for (int i = 0; i < 8; ++i) got.push_back(draws.Below(10));
  EXPECT_EQ(got, (std::vector<std::uint32_t>{2, 7, 6, 4, 6, 5, 0, 4}));

  // A generator of its own keeps the shuffle's pinned order independent of how many draws were
  // made above.
  SeededRandom shuffles(7);
  std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7};
  shuffles.Shuffle(items);
  EXPECT_EQ(items, (std::vector<int>{2, 4, 0, 3, 5, 1, 6, 7}));
}

TEST(SeededRandom, BoundedDrawsAreEven) {
  SeededRandom draws(1);
  std::vector<int> counts(6, 0);
  for (int i = 0; i < 6000; ++i) ++counts[draws.Below(6)];
  // 6000 draws over 6 values average 1000 each with a standard deviation of about 29, so 150 is a
  // wide margin. The seed is fixed, so the result does not vary between runs.
  for (int n : counts) EXPECT_NEAR(n, 1000, 150);
  EXPECT_EQ(SeededRandom(3).Below(1), 0u);
}

}  // namespace
