#pragma once

#include <array>
#include <optional>

#include "generator/board.h"
#include "generator/board_mask.h"

namespace Generator {

// Numbers a board's cells as mask bits, row by row along the board's shorter side, so the
// "lowest empty cell" of a search moves across the board with a short frontier.
class BoardLayout {
 public:
  explicit BoardLayout(const Board& board);

  const Board& Source() const { return board; }
  BoardMask Cells() const { return cells; }
  // Bits per row: bit b + Stride() is the cell above (or beside, when transposed) bit b.
  int Stride() const { return stride; }
  int BitOf(Cell cell) const;  // -1 off the board
  Cell CellOf(int bit) const { return cellOfBit[bit]; }

  // The shape's cells moved by `anchor`, or nothing when one of them is off the board.
  std::optional<BoardMask> Place(const Polyomino& shape, Cell anchor) const;
  // The anchor that puts the shape's first cell in bit order on `bit`, so that the placement
  // covers `bit` and nothing below it; nothing when the shape does not fit there.
  std::optional<Cell> AnchorAtLowest(const Polyomino& shape, int bit) const;

  // Board cells next to the mask (sharing an edge).
  BoardMask Neighbours(BoardMask mask) const {
    const BoardMask sideways = (mask.ShiftedUp(1) & notFirstColumn) | (mask.ShiftedDown(1) & notLastColumn);
    return (sideways | mask.ShiftedUp(stride) | mask.ShiftedDown(stride)) & cells;
  }
  // The cells of `space` connected to `seed` through `space`.
  BoardMask Region(BoardMask seed, BoardMask space) const {
    BoardMask region = seed & space;
    for (;;) {
      const BoardMask grown = (region | Neighbours(region)) & space;
      if (grown == region) return region;
      region = grown;
    }
  }

 private:
  int BitOfOffset(int dx, int dy) const { return transposed ? dx * stride + dy : dy * stride + dx; }

  Board board;
  bool transposed = false;
  int stride = 0;
  BoardMask cells;
  BoardMask notFirstColumn;
  BoardMask notLastColumn;
  std::array<Cell, BoardMask::Bits> cellOfBit{};
};

}  // namespace Generator
