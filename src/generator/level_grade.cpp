/*
 * Turns a stored level back into solver terms, board cells from its non-empty tile entries and
 * polyominoes from its piece names, and has PlayerGrader grade them.
 */
#include "generator/level_grade.h"

#include <algorithm>
#include <stdexcept>

#include "generator/board.h"

namespace Generator {

PlayerGrade GradeLevel(const Gameplay::Data::Level& level, const ShapeCatalogue& catalogue) {
  std::vector<Cell> cells;
  for (int i = 0; i < static_cast<int>(level.TilemapData.size()); ++i)
    if (!level.TilemapData[i].empty()) {
      const auto c = level.CellOfEntry(i);
      cells.push_back(Cell{c.x, c.y});
    }
  std::vector<Polyomino> pieces;
  for (const auto& piece : level.ShapeData) {
    const int index = catalogue.IndexOf(piece.name);
    if (index < 0) throw std::invalid_argument("no shape named \"" + piece.name + "\"");
    pieces.push_back(catalogue.Shapes()[index].Cells);
  }
  return PlayerGrader(Board(cells), pieces).Grade();
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  // The list is this function's own copy, so the caller's order is kept. For 1, 3, 8, 10 the
  // result is (3 + 8) / 2 = 5.5.
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace Generator
