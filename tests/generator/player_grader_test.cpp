#include "generator/player_grader.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "generator/shape_catalogue.h"
#include "support/shipped_catalogue.h"

namespace {
using namespace Generator;

const ShapeCatalogue& Catalogue() { return TestSupport::ShippedCatalogue(); }

std::vector<Polyomino> Pieces(std::initializer_list<const char*> names) {
  std::vector<Polyomino> pieces;
  for (const char* name : names) pieces.push_back(Catalogue().Shapes()[Catalogue().IndexOf(name)].Cells);
  return pieces;
}

// The L-tromino board: only the monomino reaches the top cell, and then only the domino is left
// for the bottom row. Two moves, each forced by a cell, the first with both pieces left.
TEST(PlayerGrader, ALevelOfForcedMovesCostsJustThoseMoves) {
  const Board board({{0, 0}, {1, 0}, {0, 1}});
  const PlayerGrade grade = PlayerGrader(board, Pieces({"D2-0", "M1-0"})).Grade();
  EXPECT_EQ(grade.ForcedMoves, 2);
  EXPECT_EQ(grade.Guesses, 0);
  EXPECT_DOUBLE_EQ(grade.Grade, PlayerGrader::ForcedCost(true, 2) + PlayerGrader::ForcedCost(true, 1));
  EXPECT_FALSE(grade.Capped);
}

// The two dominoes are orientations of one shape: the first placed, with the other still in the
// tray, costs the look-alike's share on top.
TEST(PlayerGrader, PlacingAPieceWhileItsLookAlikeWaitsCostsMore) {
  const Board board({{0, 0}, {1, 0}, {0, 1}, {0, 2}});
  const PlayerGrade grade = PlayerGrader(board, Pieces({"D2-0", "D2-1"})).Grade();
  EXPECT_EQ(grade.ForcedMoves, 2);
  EXPECT_EQ(grade.Guesses, 0);
  EXPECT_DOUBLE_EQ(grade.Grade,
                   PlayerGrader::ForcedCost(true, 2) + PlayerGrader::LookAlikeCost + PlayerGrader::ForcedCost(true, 1));
}

TEST(PlayerGrader, RefusesPiecesWithoutExactlyOneTiling) {
  const Board square = Board::Rectangle(2, 2);
  EXPECT_THROW(PlayerGrader(square, Pieces({"D2-0", "M1-0", "M1-0"})), std::invalid_argument);  // two
  EXPECT_THROW(PlayerGrader(square, Pieces({"D2-0", "D2-1"})), std::invalid_argument);          // none
}

// On this 4 x 4 square every cell has two or more places to come from and every piece two or
// more places, so a player must guess before anything is forced.
TEST(PlayerGrader, ALevelWithNothingForcedAtFirstCostsAGuessAndItsWrongTurns) {
  const Board square = Board::Rectangle(4, 4);
  const PlayerGrade grade = PlayerGrader(square, Pieces({"D2-0", "I3-0", "I3-1", "L4-0", "S4-2"})).Grade();
  EXPECT_GE(grade.Guesses, 1);
  EXPECT_GE(grade.WrongGuesses, 1);
  EXPECT_EQ(grade.ForcedMoves + grade.Guesses, 5) << "each piece is placed once, forced or guessed";
  // A forced move costs at least that of a cell with one piece left; every wrong guess costs at least its own piece and
  // the undo, counted at half.
  const double least = grade.ForcedMoves * PlayerGrader::ForcedCost(true, 1) + grade.Guesses * PlayerGrader::GuessCost +
                       grade.WrongGuesses * 0.5 * (1 + PlayerGrader::UndoCost);
  EXPECT_GE(grade.Grade, least);
}

}  // namespace
