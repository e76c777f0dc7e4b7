/*
 * Turns a list of cells into a checked outline with a lookup table over its bounding box. The
 * constructor sorts the cells, measures the box and fills the table, and the queries then only
 * read that state. Symmetries puts cells through MapCell and asks Contains whether the images are
 * still on the board.
 */
#include "generator/board.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Generator {

Board::Board(std::vector<Cell> input) : cells(std::move(input)) {
  if (cells.empty()) throw std::invalid_argument("a board needs at least one cell");
  // Sorting brings equal cells side by side, which adjacent_find needs to see a repeat.
  std::sort(cells.begin(), cells.end());
  if (std::adjacent_find(cells.begin(), cells.end()) != cells.end())
    throw std::invalid_argument("a board lists the same cell twice");
  min = cells[0];
  Cell max = cells[0];
  for (const Cell& c : cells) {
    min = Cell{std::min(min.X, c.X), std::min(min.Y, c.Y)};
    max = Cell{std::max(max.X, c.X), std::max(max.Y, c.Y)};
  }
  width = max.X - min.X + 1;
  height = max.Y - min.Y + 1;
  if (width * height > MaxArea)
    throw std::invalid_argument("a board spans " + std::to_string(width) + " x " + std::to_string(height) +
                                " cells, more than the " + std::to_string(MaxArea) + " a board may cover");
  // Row by row from the box's lowest corner: with min (2, 3) and width 4, cell (3, 5) is entry 2 *
  // 4 + 1 = 9.
  for (const Cell& c : cells) inside[(c.Y - min.Y) * width + (c.X - min.X)] = true;
}

Board Board::Rectangle(int width, int height) {
  if (width < 1 || height < 1 || width * height > MaxArea)
    throw std::invalid_argument("a rectangular board needs 1 to " + std::to_string(MaxArea) + " cells, not " +
                                std::to_string(width) + " x " + std::to_string(height));
  std::vector<Cell> cells;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) cells.push_back(Cell{x, y});
  return Board(std::move(cells));
}

bool Board::Contains(Cell cell) const {
  const int x = cell.X - min.X, y = cell.Y - min.Y;
  return x >= 0 && y >= 0 && x < width && y < height && inside[y * width + x];
}

Cell Board::MapCell(Cell cell, int symmetry) const {
  // The far corner's image shows how far the box went below zero. If a symmetry takes (x, y) to
  // (-y, x), a 3 x 2 box has its corner (2, 1) at (-1, 2), so 1 is added to x: offset (0, 1) goes
  // to (-1, 0) and ends at (0, 0).
  const Cell corner = ApplySymmetry(Cell{width - 1, height - 1}, symmetry);
  const Cell moved = ApplySymmetry(Cell{cell.X - min.X, cell.Y - min.Y}, symmetry);
  return Cell{moved.X - std::min(0, corner.X) + min.X, moved.Y - std::min(0, corner.Y) + min.Y};
}

std::vector<int> Board::Symmetries() const {
  std::vector<int> found;
  for (int s = 0; s < SymmetryCount; ++s) {
    // Odd symmetries swap the sides, so only a square box can survive them.
    const bool keepsBox = s % 2 == 0 || width == height;
    if (keepsBox && std::all_of(cells.begin(), cells.end(), [&](Cell c) { return Contains(MapCell(c, s)); }))
      found.push_back(s);
  }
  return found;
}

}  // namespace Generator
