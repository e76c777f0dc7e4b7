/*
 * Translates between board cells and mask bits, and fits shapes onto the board in those terms. The
 * constructor fixes the numbering and builds the masks that Neighbours and Region rely on; BitOf,
 * Place and AnchorAtLowest then build on one another.
 */
#include "generator/board_layout.h"

#include <utility>

namespace Generator {

BoardLayout::BoardLayout(const Board& source) : board(source) {
  // A 20 x 3 board is transposed: the stride is 3 and offset (5, 2) becomes bit 5 * 3 + 2 = 17.
  transposed = board.Width() > board.Height();
  stride = transposed ? board.Height() : board.Width();
  const int rows = transposed ? board.Width() : board.Height();
  for (const Cell& c : board.Cells()) {
    const int bit = BitOfOffset(c.X - board.Min().X, c.Y - board.Min().Y);
    cells |= BoardMask::Bit(bit);
    cellOfBit[bit] = c;
  }
  for (int row = 0; row < rows; ++row) {
    // These masks stop sideways shifts from wrapping into the next row. With stride 3, row 1 holds
    // bits 3 to 5: bits 4 and 5 go into notFirstColumn, 3 and 4 into notLastColumn.
    notFirstColumn |= BoardMask::FirstBits((row + 1) * stride) ^ BoardMask::FirstBits(row * stride + 1);
    notLastColumn |= BoardMask::FirstBits((row + 1) * stride - 1) ^ BoardMask::FirstBits(row * stride);
  }
}

int BoardLayout::BitOf(Cell cell) const {
  if (!board.Contains(cell)) return -1;
  return BitOfOffset(cell.X - board.Min().X, cell.Y - board.Min().Y);
}

std::optional<BoardMask> BoardLayout::Place(const Polyomino& shape, Cell anchor) const {
  BoardMask mask;
  for (const Cell& c : shape.Cells()) {
    const int bit = BitOf(Cell{anchor.X + c.X, anchor.Y + c.Y});
    if (bit < 0) return std::nullopt;
    mask |= BoardMask::Bit(bit);
  }
  return mask;
}

std::optional<Cell> BoardLayout::AnchorAtLowest(const Polyomino& shape, int bit) const {
  // The shape's first cell in bit order is the same wherever it is placed.
  auto order = [this](const Cell& c) { return transposed ? std::pair{c.X, c.Y} : std::pair{c.Y, c.X}; };
  const Cell* first = &shape.Cells().front();
  for (const Cell& c : shape.Cells())
    if (order(c) < order(*first)) first = &c;
  // A bit with no board cell has only a default entry in cellOfBit, so it must be turned away
  // before the lookup.
  if (!cells.Test(bit)) return std::nullopt;
  const Cell target = cellOfBit[bit];
  const Cell anchor{target.X - first->X, target.Y - first->Y};
  if (!Place(shape, anchor)) return std::nullopt;
  return anchor;
}

}  // namespace Generator
