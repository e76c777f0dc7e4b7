#pragma once

#include <vector>

#include "generator/board.h"
#include "generator/board_layout.h"
#include "generator/board_mask.h"
#include "generator/tiling_solver.h"

namespace Generator {

// The symmetries of a board that also map its set of pieces onto itself (a reflection does
// not count for pieces that may not be reflected), and the canonical form of a tiling under
// them, so tilings that are turned or mirrored copies of each other can be told apart.
class TilingSymmetry {
 public:
  TilingSymmetry(const Board& board, const std::vector<Piece>& pieces);

  // Symmetry numbers as in ApplySymmetry; 0 comes first.
  const std::vector<int>& Symmetries() const { return symmetries; }
  const BoardLayout& Layout() const { return layout; }

  BoardMask Map(BoardMask cells, int symmetry) const;
  // The same for every tiling in one class: the smallest image of the sorted piece masks.
  std::vector<BoardMask> Canonical(std::vector<BoardMask> pieceCells) const;

 private:
  BoardLayout layout;
  std::vector<int> symmetries;
};

}  // namespace Generator
