#pragma once

#include <array>
#include <vector>

#include "generator/polyomino.h"

namespace Generator {

// The cells a tiling must cover: any outline, holes allowed, anywhere on the grid. Their
// bounding box may hold at most MaxArea cells: every board of the game (up to 10 x 10) fits,
// and so do long puzzle boxes such as 3 x 20.
class Board {
 public:
  static constexpr int MaxArea = 128;

  // Throws std::invalid_argument for no cells, a repeated cell, or a box over MaxArea.
  explicit Board(std::vector<Cell> cells);
  // Cells (0, 0) .. (width - 1, height - 1).
  static Board Rectangle(int width, int height);

  const std::vector<Cell>& Cells() const { return cells; }
  int CellCount() const { return static_cast<int>(cells.size()); }
  Cell Min() const { return min; }
  int Width() const { return width; }
  int Height() const { return height; }
  bool Contains(Cell cell) const;

  // The symmetries (as in ApplySymmetry) that map the board onto itself; 0 comes first.
  std::vector<int> Symmetries() const;
  // Where `symmetry` takes a cell when the board's image is moved back onto the board's box.
  Cell MapCell(Cell cell, int symmetry) const;

 private:
  std::vector<Cell> cells;
  std::array<bool, MaxArea> inside{};
  Cell min;
  int width = 0;
  int height = 0;
};

}  // namespace Generator
