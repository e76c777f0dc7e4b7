/*
 * Exercises the search that places a set of pieces on a board so that they cover it exactly. A
 * solver is built once from a board and pieces, and each Count call runs a query on it that may
 * keep the solutions, stop early or hold some pieces fixed. Small boards are checked against
 * totals that can be worked out by hand, and kept solutions go through ExpectTiling, which
 * verifies them cell by cell. The remaining tests pin down what happens when the input rules out a
 * tiling or is invalid.
 */
#include "generator/tiling_solver.h"

#include <gtest/gtest.h>

#include <set>

#include "generator/shape_families.h"

namespace {

using namespace Generator;

// Rows are given from the top down while y grows upwards, so the last string is the row at y = 0.
// The expected placements below depend on this.
Polyomino Draw(std::vector<const char*> rows) { return Polyomino::FromDrawing(rows); }

std::vector<Piece> Copies(const Piece& piece, int count) { return std::vector<Piece>(count, piece); }

// Gives one piece for each five-cell family, free to turn and flip. Together they cover 60 cells,
// which is why the boards used with them have that area.
std::vector<Piece> FreePentominoes() {
  std::vector<Piece> pieces;
  for (const ShapeFamily& family : ShapeFamilies())
    if (family.BaseShape().Size() == 5) pieces.push_back(Piece::Free(family.BaseShape()));
  return pieces;
}

// Every piece once, covering every board cell once.
void ExpectTiling(const TilingSolver& solver, const std::vector<Placement>& solution) {
  ASSERT_EQ(solution.size(), solver.Pieces().size());
  std::set<Cell> covered;
  for (std::size_t i = 0; i < solution.size(); ++i) {
    // A solution is indexed by piece, so entry i must hold piece i. Other tests rely on this when
    // they read solution[piece].
    EXPECT_EQ(solution[i].Piece, static_cast<int>(i));
    for (const Cell& c : solver.CoveredCells(solution[i])) {
      EXPECT_TRUE(solver.SolvedBoard().Contains(c));
      EXPECT_TRUE(covered.insert(c).second) << "cell covered twice";
    }
  }
  // The cells are on the board and none repeats, so an equal count means that no board cell is
  // left empty.
  EXPECT_EQ(static_cast<int>(covered.size()), solver.SolvedBoard().CellCount());
}

TEST(TilingSolver, DominoTilingsOfTwoByNAreFibonacciNumbers) {
  // Starting from 1 and 1, current is the expected count for n: 1, 2, 3, 5 and so on up to 233 for
  // n = 12. The last column holds one upright domino or the last two columns hold two flat ones,
  // which gives the sum.
  std::uint64_t previous = 1, current = 1;
  for (int n = 1; n <= 12; ++n) {
    for (const auto& board : {Board::Rectangle(2, n), Board::Rectangle(n, 2)}) {
      const TilingSolver solver(board, Copies(Piece::Free(Draw({"##"})), n));
      EXPECT_EQ(solver.Count().Tilings, current) << "2 x " << n;
    }
    const std::uint64_t next = previous + current;
    previous = current;
    current = next;
  }
}

// 3 x 22 has 66 cells, past what one 64-bit word holds.
TEST(TilingSolver, BarTilingsOfThreeByNFollowTheirRecurrence) {
  // A 3 x n board ends in one upright bar, leaving n - 1 columns, or in three flat bars, leaving n
  // - 3. Boards of 0, 1 and 2 columns have one tiling each, so ways[3] = 1 + 1 = 2 and ways[7] = 6
  // + 3 = 9.
  std::vector<std::uint64_t> ways{1, 1, 1};
  for (int n = 3; n <= 22; ++n) ways.push_back(ways[n - 1] + ways[n - 3]);
  // 21 and 22 columns give 63 and 66 cells, one board on each side of the 64-bit limit.
  for (int n : {1, 2, 3, 7, 12, 21, 22}) {
    const TilingSolver solver(Board::Rectangle(3, n), Copies(Piece::Free(Draw({"###"})), n));
    EXPECT_EQ(solver.Count().Tilings, ways[n]) << "3 x " << n;
  }
}

TEST(TilingSolver, FreePentominoesTileThreeByTwentyInEightWays) {
  const TilingSolver solver(Board::Rectangle(3, 20), FreePentominoes());
  const TilingCount count = solver.Count(TilingQuery{.KeepSolutions = true});
  EXPECT_EQ(count.Tilings, 8u);
  EXPECT_FALSE(count.Stopped);
  EXPECT_GT(count.Nodes, count.Tilings);
  ASSERT_EQ(count.Solutions.size(), 8u);
  for (const auto& solution : count.Solutions) ExpectTiling(solver, solution);
  // Compares each pair once, so a tiling reported twice cannot make up the eight.
  for (std::size_t i = 0; i < 8; ++i)
    for (std::size_t j = i + 1; j < 8; ++j) EXPECT_NE(count.Solutions[i], count.Solutions[j]);
}

TEST(TilingSolver, StopsAfterTheAskedNumberOfTilings) {
  const TilingSolver solver(Board::Rectangle(3, 20), FreePentominoes());
  const TilingCount all = solver.Count();
  const TilingCount two = solver.Count(TilingQuery{.StopAfter = 2});
  EXPECT_EQ(two.Tilings, 2u);
  EXPECT_TRUE(two.Stopped);
  EXPECT_LT(two.Nodes, all.Nodes);
  // A limit above the real total must not mark the count as stopped, since the search ran to its
  // end.
  const TilingCount many = solver.Count(TilingQuery{.StopAfter = 100});
  EXPECT_EQ(many.Tilings, 8u);
  EXPECT_FALSE(many.Stopped);
}

TEST(TilingSolver, DoesNotCountSwapsOfInterchangeablePieces) {
  const Polyomino flat = Draw({"##"}), upright = Draw({"#", "#"});
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    std::uint64_t tilings;
  };
  // Identical pieces count as one kind, whatever the order of their orientations. The last case
  // differs: when both dominoes lie flat, the fixed one can be above or below the free one, which
  // makes 2 tilings.
  const Case cases[] = {
      {"four monominoes", Copies(Piece::Fixed(Draw({"#"})), 4), 1},
      {"two flat dominoes", Copies(Piece::Fixed(flat), 2), 1},
      {"two free dominoes", Copies(Piece::Free(flat), 2), 2},
      {"same orientations listed in another order", {Piece{{flat, upright}}, Piece{{upright, flat}}}, 2},
      {"a flat domino and a free one are different pieces", {Piece::Fixed(flat), Piece::Free(flat)}, 2},
  };
  for (const Case& c : cases) {
    const TilingSolver solver(Board::Rectangle(2, 2), c.pieces);
    const TilingCount count = solver.Count(TilingQuery{.KeepSolutions = true});
    EXPECT_EQ(count.Tilings, c.tilings) << c.what;
    for (const auto& solution : count.Solutions) ExpectTiling(solver, solution);
  }
}

TEST(TilingSolver, GivesUpAtOnceWhenThePiecesHaveTheWrongArea) {
  auto pieces = FreePentominoes();
  // Eleven pentominoes cover 55 of the 60 cells. Zero nodes shows that the area check comes before
  // any search.
  pieces.pop_back();
  const TilingCount count = TilingSolver(Board::Rectangle(6, 10), pieces).Count();
  EXPECT_EQ(count.Tilings, 0u);
  EXPECT_EQ(count.Nodes, 0u);
}

TEST(TilingSolver, GivesUpAtOnceWhenAFixedPieceClosesOffARegionNoPiecesFill) {
  auto pieces = FreePentominoes();
  const Polyomino corner = Draw({"###", "..#", "..#"});  // a V that walls in the 2 x 2 corner
  // Looks for the piece by one of its orientations, because its base shape may be drawn turned or
  // flipped.
  const auto v = std::find_if(pieces.begin(), pieces.end(), [&](const Piece& p) {
    return std::find(p.Orientations.begin(), p.Orientations.end(), corner) != p.Orientations.end();
  });
  ASSERT_NE(v, pieces.end());
  *v = Piece::Fixed(corner);
  const TilingSolver solver(Board::Rectangle(6, 10), pieces);
  // Orientation 0 is the drawn corner, since the piece was just replaced by a fixed one with that
  // single orientation. It cuts off 4 cells, which five-cell pieces cannot fill.
  const Placement walled{static_cast<int>(v - pieces.begin()), 0, Cell{0, 0}};
  const TilingCount count = solver.Count(TilingQuery{.Fixed = {walled}});
  EXPECT_EQ(count.Tilings, 0u);
  EXPECT_EQ(count.Nodes, 0u);
}

TEST(TilingSolver, TilesBoardsWithHolesAnywhereOnTheGrid) {
  // A ring of eight cells around a hole, placed left of and below the origin.
  std::vector<Cell> ring;
  for (int y = -3; y <= -1; ++y)
    for (int x = -5; x <= -3; ++x)
      if (x != -4 || y != -2) ring.push_back(Cell{x, y});
  const TilingSolver solver{Board(ring), Copies(Piece::Free(Draw({"##"})), 4)};
  const TilingCount count = solver.Count(TilingQuery{.KeepSolutions = true});
  // The ring is a closed loop of eight cells, so one domino's position settles the rest: the pairs
  // start either at the even or at the odd cells.
  EXPECT_EQ(count.Tilings, 2u);
  for (const auto& solution : count.Solutions) ExpectTiling(solver, solution);
}

TEST(TilingSolver, ChecksUniquenessOfALevelWithOneOrientationPerPiece) {
  const Polyomino corner = Draw({"#.", "##"});
  const TilingSolver solver(Board::Rectangle(2, 3), {Piece::Fixed(corner), Piece::Fixed(corner.Transformed(2))});
  // Stopping at two is enough to tell a unique level from an ambiguous one without counting
  // further.
  const TilingCount count = solver.Count(TilingQuery{.StopAfter = 2, .KeepSolutions = true});
  EXPECT_EQ(count.Tilings, 1u);
  ASSERT_EQ(count.Solutions.size(), 1u);
  EXPECT_EQ(count.Solutions[0][0], (Placement{0, 0, Cell{0, 0}}));
  // The cell marks the lower left of the shape's bounding box and need not be covered: this corner
  // leaves 0,1 to the other piece.
  EXPECT_EQ(count.Solutions[0][1], (Placement{1, 0, Cell{0, 1}}));
}

TEST(TilingSolver, CompletesAroundFixedPieces) {
  const TilingSolver solver(Board::Rectangle(3, 20), FreePentominoes());
  const auto all = solver.Count(TilingQuery{.KeepSolutions = true}).Solutions;
  ASSERT_FALSE(all.empty());
  for (int piece : {0, 9}) {
    const Placement fixed = all.front()[piece];
    // The number of full solutions that contain this placement is exactly what the query with it
    // fixed must return.
    const auto withIt = std::count_if(all.begin(), all.end(), [&](const auto& s) { return s[piece] == fixed; });
    const TilingCount count = solver.Count(TilingQuery{.KeepSolutions = true, .Fixed = {fixed}});
    EXPECT_EQ(count.Tilings, static_cast<std::uint64_t>(withIt));
    for (const auto& solution : count.Solutions) {
      EXPECT_EQ(solution[piece], fixed);
      ExpectTiling(solver, solution);
    }
  }
  // With every piece fixed only that tiling is left to find.
  EXPECT_EQ(solver.Count(TilingQuery{.Fixed = all.front()}).Tilings, 1u);
}

TEST(TilingSolver, FixedPiecesShareInterchangeablePiecesCorrectly) {
  // Three free dominoes on 3 x 2 with the middle one standing at the left: two ways to finish.
  const TilingSolver solver(Board::Rectangle(3, 2), Copies(Piece::Free(Draw({"##"})), 3));
  const Placement upright{1, 1, Cell{0, 0}};
  const TilingCount count = solver.Count(TilingQuery{.KeepSolutions = true, .Fixed = {upright}});
  ASSERT_EQ(count.Tilings, 2u);
  for (const auto& solution : count.Solutions) {
    // The three dominoes are alike, yet the fixed placement must stay with piece 1 and not move to
    // another index.
    EXPECT_EQ(solution[1], upright);
    ExpectTiling(solver, solution);
  }
}

TEST(TilingSolver, RejectsBadFixedPieces) {
  const Polyomino flat = Draw({"##"});
  const TilingSolver solver(Board::Rectangle(2, 2), Copies(Piece::Fixed(flat), 2));
  // In order: a piece index past the end, an orientation the piece lacks, a domino reaching x = 2
  // on a board two wide, one piece fixed twice, and two pieces on the same cells.
  const std::vector<std::vector<Placement>> bad{
      {Placement{2, 0, Cell{0, 0}}},
      {Placement{0, 1, Cell{0, 0}}},
      {Placement{0, 0, Cell{1, 0}}},
      {Placement{0, 0, Cell{0, 0}}, Placement{0, 0, Cell{0, 1}}},
      {Placement{0, 0, Cell{0, 0}}, Placement{1, 0, Cell{0, 0}}},
  };
  for (const auto& fixed : bad) EXPECT_THROW(solver.Count(TilingQuery{.Fixed = fixed}), std::invalid_argument);
  // A piece without orientations is refused by the constructor, before any query is made.
  EXPECT_THROW(TilingSolver(Board::Rectangle(2, 2), {Piece{}}), std::invalid_argument);
}

}  // namespace
