#pragma once

#include <compare>
#include <vector>

namespace Generator {

// A grid cell, x to the right, y upward.
struct Cell {
  int X = 0;
  int Y = 0;

  friend bool operator==(const Cell&, const Cell&) = default;
  // Row by row from the bottom, matching the order cells are written in shapes.json.
  friend std::strong_ordering operator<=>(const Cell& a, const Cell& b) {
    if (auto byRow = a.Y <=> b.Y; byRow != std::strong_ordering::equal) return byRow;
    return a.X <=> b.X;
  }
};

// The eight symmetries of the square: 0..3 rotate by that many quarter turns anticlockwise,
// 4..7 mirror in the y axis first and then rotate.
constexpr int SymmetryCount = 8;
Cell ApplySymmetry(Cell cell, int symmetry);

// A set of cells moved so that min x = 0 and min y = 0, kept sorted.
class Polyomino {
 public:
  Polyomino() = default;
  // Throws std::invalid_argument for an empty list or a repeated cell.
  explicit Polyomino(std::vector<Cell> cells);

  const std::vector<Cell>& Cells() const { return cells; }
  int Size() const { return static_cast<int>(cells.size()); }
  int Width() const { return width; }
  int Height() const { return height; }
  bool IsConnected() const;

  Polyomino Transformed(int symmetry) const;
  // The distinct fixed orientations, in symmetry order, this one first.
  std::vector<Polyomino> Orientations() const;
  // The same for every orientation of one free polyomino.
  Polyomino FreeForm() const;

  // Every fixed polyomino of `size` cells, sorted.
  static std::vector<Polyomino> EnumerateFixed(int size);
  // Rows from top to bottom, '#' for a cell: {"#.", "##"} is an L tromino.
  static Polyomino FromDrawing(const std::vector<const char*>& rows);

  friend bool operator==(const Polyomino& a, const Polyomino& b) { return a.cells == b.cells; }
  // Lexicographic, spelled out: libc++ 14 (the web toolchain) has no <=> for vectors.
  friend std::strong_ordering operator<=>(const Polyomino& a, const Polyomino& b) {
    for (std::size_t i = 0; i < a.cells.size() && i < b.cells.size(); ++i)
      if (auto order = a.cells[i] <=> b.cells[i]; order != std::strong_ordering::equal) return order;
    return a.cells.size() <=> b.cells.size();
  }

 private:
  std::vector<Cell> cells;
  int width = 0;
  int height = 0;
};

}  // namespace Generator
