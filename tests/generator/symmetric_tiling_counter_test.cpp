/*
 * Counts tilings of a board both in all and with symmetric images of a tiling taken as one. Each
 * test builds a board and pieces, runs Count and compares the result with known totals or with the
 * plain TilingSolver. The later tests cover tilings that map onto themselves and pieces that rule
 * a symmetry out, where dividing the total by the board's symmetries would give a wrong answer.
 */
#include "generator/symmetric_tiling_counter.h"

#include <gtest/gtest.h>

#include "generator/shape_families.h"

namespace {

using namespace Generator;

std::vector<Piece> FreePentominoes() {
  std::vector<Piece> pieces;
  for (const ShapeFamily& family : ShapeFamilies())
    if (family.BaseShape().Size() == 5) pieces.push_back(Piece::Free(family.BaseShape()));
  return pieces;
}

TEST(SymmetricTilingCounter, CountsPentominoRectanglesInAllAndUpToSymmetry) {
  struct Case {
    int width, height;
    std::uint64_t tilings, distinct;
  };
  // No tiling of these rectangles maps onto itself, so its four images are four different tilings
  // and the total is four times the distinct count: 4 * 368 = 1472, 4 * 1010 = 4040.
  const Case cases[] = {{3, 20, 8, 2}, {20, 3, 8, 2}, {4, 15, 1472, 368}, {5, 12, 4040, 1010}};
  for (const Case& c : cases) {
    const auto count = SymmetricTilingCounter(Board::Rectangle(c.width, c.height), FreePentominoes()).Count();
    EXPECT_EQ(count.Tilings, c.tilings) << c.width << " x " << c.height;
    EXPECT_EQ(count.Distinct, c.distinct) << c.width << " x " << c.height;
    EXPECT_EQ(count.Symmetries, 4);
  }
}

// Dana Scott's problem: an 8 x 8 square without its centre, eight symmetries.
TEST(SymmetricTilingCounter, CountsTheSquareWithAHoleInTheMiddle) {
  std::vector<Cell> cells;
  // Shifting by 4 puts the cells at -4 to 3 on both axes and the hole at -1 and 0, so the board
  // straddles the origin. 64 - 4 = 60 cells remain.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if ((x < 3 || x > 4) || (y < 3 || y > 4)) cells.push_back(Cell{x - 4, y - 4});
  const auto count = SymmetricTilingCounter(Board(cells), FreePentominoes()).Count();
  EXPECT_EQ(count.Symmetries, 8);
  EXPECT_EQ(count.Distinct, 65u);
  EXPECT_EQ(count.Tilings, 520u);
}

TEST(SymmetricTilingCounter, AgreesWithThePlainSearch) {
  const std::vector<Piece> trominoes{Piece::Free(Polyomino::FromDrawing({"###"})),
                                     Piece::Free(Polyomino::FromDrawing({"#.", "##"}))};
  struct Case {
    Board board;
    std::vector<Piece> pieces;
  };
  const std::vector<Case> cases{
      {Board::Rectangle(3, 20), FreePentominoes()},
      {Board::Rectangle(3, 2), trominoes},
      {Board::Rectangle(4, 4), std::vector<Piece>(8, Piece::Free(Polyomino::FromDrawing({"##"})))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SymmetricTilingCounter(c.board, c.pieces).Count().Tilings,
              TilingSolver(c.board, c.pieces).Count().Tilings);
  }
}

TEST(SymmetricTilingCounter, CountsClassesOfInterchangeablePieces) {
  // 2 x 4 by dominoes: five tilings; two of them are mirror images.
  const auto count =
      SymmetricTilingCounter(Board::Rectangle(4, 2), std::vector<Piece>(4, Piece::Free(Polyomino::FromDrawing({"##"}))))
          .Count();
  // The five are four uprights, two flat pairs, and one flat pair at the left, middle or right.
  // Only left and right mirror each other, which leaves 4.
  EXPECT_EQ(count.Tilings, 5u);
  EXPECT_EQ(count.Distinct, 4u);
}

TEST(SymmetricTilingCounter, KeepsOnlySymmetriesThatMapThePiecesOntoThemselves) {
  // Two fixed corners: a half turn swaps them, a mirror makes shapes the level does not have.
  const Polyomino corner = Polyomino::FromDrawing({"#.", "##"});
  const std::vector<Piece> pieces{Piece::Fixed(corner), Piece::Fixed(corner.Transformed(2))};
  EXPECT_EQ(TilingSymmetry(Board::Rectangle(2, 3), pieces).Symmetries(), (std::vector<int>{0, 2}));
  const auto count = SymmetricTilingCounter(Board::Rectangle(2, 3), pieces).Count();
  EXPECT_EQ(count.Symmetries, 2);
  EXPECT_EQ(count.Tilings, 1u);
  // The half turn swaps the corners and gives the same tiling back, so it forms one class by
  // itself.
  EXPECT_EQ(count.Distinct, 1u);
}

}  // namespace
