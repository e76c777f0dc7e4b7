#include "generator/board.h"

#include <gtest/gtest.h>

#include "generator/board_layout.h"

namespace {

using Generator::Board;
using Generator::Cell;

TEST(GeneratorBoard, KeepsItsCellsWhereverTheyLie) {
  const Board board({Cell{-3, -2}, Cell{-2, -2}, Cell{-3, -1}});
  EXPECT_EQ(board.Min(), (Cell{-3, -2}));
  EXPECT_EQ(board.Width(), 2);
  EXPECT_EQ(board.Height(), 2);
  EXPECT_TRUE(board.Contains(Cell{-3, -1}));
  EXPECT_FALSE(board.Contains(Cell{-2, -1}));
  EXPECT_FALSE(board.Contains(Cell{0, 0}));
}

TEST(GeneratorBoard, RejectsBadCellLists) {
  EXPECT_THROW(Board(std::vector<Cell>{}), std::invalid_argument);
  EXPECT_THROW(Board({Cell{1, 1}, Cell{1, 1}}), std::invalid_argument);
  EXPECT_THROW(Board({Cell{0, 0}, Cell{11, 11}}), std::invalid_argument);
  EXPECT_THROW(Board::Rectangle(0, 5), std::invalid_argument);
  EXPECT_THROW(Board::Rectangle(12, 11), std::invalid_argument);
  EXPECT_NO_THROW(Board::Rectangle(10, 10));
  EXPECT_NO_THROW(Board::Rectangle(3, 20));
}

TEST(GeneratorBoard, FindsTheSymmetriesOfItsOutline) {
  EXPECT_EQ(Board::Rectangle(6, 10).Symmetries(), (std::vector<int>{0, 2, 4, 6}));
  EXPECT_EQ(Board::Rectangle(4, 4).Symmetries().size(), 8u);
  // An L of three cells is symmetric only about its diagonal.
  EXPECT_EQ(Board({Cell{0, 0}, Cell{1, 0}, Cell{0, 1}}).Symmetries(), (std::vector<int>{0, 7}));
  EXPECT_EQ(Board({Cell{0, 0}, Cell{1, 0}, Cell{2, 0}, Cell{0, 1}}).Symmetries(), (std::vector<int>{0}));
}

TEST(GeneratorBoard, MapsCellsOntoItself) {
  const Board board({Cell{5, 5}, Cell{6, 5}, Cell{7, 5}, Cell{5, 6}, Cell{6, 6}, Cell{7, 6}});
  EXPECT_EQ(board.MapCell(Cell{5, 5}, 2), (Cell{7, 6}));
  EXPECT_EQ(board.MapCell(Cell{5, 5}, 4), (Cell{7, 5}));
  EXPECT_EQ(board.MapCell(Cell{6, 6}, 6), (Cell{6, 5}));
}

TEST(BoardLayout, RunsRowsAlongTheShorterSide) {
  for (const auto& [w, h] : {std::pair{6, 10}, std::pair{10, 6}}) {
    const Generator::BoardLayout layout(Board::Rectangle(w, h));
    EXPECT_EQ(layout.Stride(), 6);
    for (int bit = 0; bit < 60; ++bit) EXPECT_EQ(layout.BitOf(layout.CellOf(bit)), bit);
    EXPECT_EQ(layout.Cells().Count(), 60);
  }
}

}  // namespace
