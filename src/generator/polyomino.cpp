/*
 * Keeps shapes as cell lists in one normal form, so that two shapes differing only by a shift
 * compare equal, and derives turned, mirrored and grown shapes from them. Transformed,
 * EnumerateFixed and FromDrawing hand raw cells to the constructor, which shifts, sorts and
 * measures them. Equality, the duplicate checks and the ordered sets depend on that step.
 */
#include "generator/polyomino.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>

namespace Generator {

Cell ApplySymmetry(Cell cell, int symmetry) {
  if (symmetry >= 4) cell.X = -cell.X;
  // A quarter turn takes (x, y) to (-y, x). Symmetry 5 mirrors (2, 1) to (-2, 1), then turns it
  // once to (-1, -2); the constructor shifts such negative cells back.
  for (int turn = 0; turn < symmetry % 4; ++turn) cell = Cell{-cell.Y, cell.X};
  return cell;
}

Polyomino::Polyomino(std::vector<Cell> input) : cells(std::move(input)) {
  if (cells.empty()) throw std::invalid_argument("a polyomino needs at least one cell");
  int minX = cells[0].X, minY = cells[0].Y, maxX = minX, maxY = minY;
  for (const Cell& c : cells) {
    minX = std::min(minX, c.X);
    minY = std::min(minY, c.Y);
    maxX = std::max(maxX, c.X);
    maxY = std::max(maxY, c.Y);
  }
  for (Cell& c : cells) c = Cell{c.X - minX, c.Y - minY};
  std::sort(cells.begin(), cells.end());
  // Sorting has put equal cells side by side, so comparing neighbours finds a repeat.
  if (std::adjacent_find(cells.begin(), cells.end()) != cells.end())
    throw std::invalid_argument("a polyomino lists the same cell twice");
  width = maxX - minX + 1;
  height = maxY - minY + 1;
}

// Flood fill from the first cell, so there must be at least one.
bool Polyomino::IsConnected() const {
  std::vector<bool> reached(cells.size(), false);
  std::vector<std::size_t> todo{0};
  reached[0] = true;
  std::size_t count = 1;
  while (!todo.empty()) {
    Cell at = cells[todo.back()];
    todo.pop_back();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // A distance of 1 means a shared edge; cells touching only at a corner are 2 apart.
      if (reached[i] || std::abs(cells[i].X - at.X) + std::abs(cells[i].Y - at.Y) != 1) continue;
      reached[i] = true;
      ++count;
      todo.push_back(i);
    }
  }
  return count == cells.size();
}

Polyomino Polyomino::Transformed(int symmetry) const {
  std::vector<Cell> moved;
  moved.reserve(cells.size());
  for (const Cell& c : cells) moved.push_back(ApplySymmetry(c, symmetry));
  return Polyomino(std::move(moved));
}

std::vector<Polyomino> Polyomino::Orientations() const {
  std::vector<Polyomino> result;
  for (int s = 0; s < SymmetryCount; ++s) {
    Polyomino next = Transformed(s);
    // A symmetrical shape comes up again under later symmetries: a square keeps one orientation of
    // the eight.
    if (std::find(result.begin(), result.end(), next) == result.end()) result.push_back(std::move(next));
  }
  return result;
}

Polyomino Polyomino::FreeForm() const {
  std::vector<Polyomino> all = Orientations();
  return *std::min_element(all.begin(), all.end());
}

std::vector<Polyomino> Polyomino::EnumerateFixed(int size) {
  if (size < 1) return {};
  std::set<Polyomino> current{Polyomino({Cell{0, 0}})};
  // Each round adds one cell in every free spot beside each shape, and the set merges equal
  // results: 1, 2, then 6 shapes for sizes 1 to 3.
  for (int grown = 1; grown < size; ++grown) {
    std::set<Polyomino> next;
    for (const Polyomino& p : current) {
      for (const Cell& c : p.cells) {
        for (Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
          Cell added{c.X + step.X, c.Y + step.Y};
          if (std::find(p.cells.begin(), p.cells.end(), added) != p.cells.end()) continue;
          std::vector<Cell> bigger = p.cells;
          bigger.push_back(added);
          next.insert(Polyomino(std::move(bigger)));
        }
      }
    }
    current = std::move(next);
  }
  return {current.begin(), current.end()};
}

Polyomino Polyomino::FromDrawing(const std::vector<const char*>& rows) {
  std::vector<Cell> found;
  const int height = static_cast<int>(rows.size());
  for (int r = 0; r < height; ++r) {
    const int length = static_cast<int>(std::strlen(rows[r]));
    for (int x = 0; x < length; ++x)
      if (rows[r][x] == '#') found.push_back(Cell{x, height - 1 - r});
  }
  return Polyomino(std::move(found));
}

}  // namespace Generator
