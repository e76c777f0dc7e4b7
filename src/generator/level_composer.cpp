/*
 * Builds a complete level from a solution, a list of shapes with their anchors on the board.
 * ComposeLevel derives the ghosts and the board's tiles from the covered cells, then has LayOut
 * try the tray at smaller and smaller scales until the pieces fit. Ghosts, tray positions and
 * PieceTrayBox share one origin per shape, given by OriginX and OriginY, and must change together.
 */
#include "generator/level_composer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace Generator {
using Gameplay::Data::Level;
using Gameplay::Data::LevelObject;

namespace {
// Whole-number division keeps the origin on a cell: width 3 gives 1 and width 4 gives 2.
int OriginX(const Shape& shape) { return shape.Cells.Width() / 2; }
int OriginY(const Shape& shape) { return shape.Cells.Height() / 2; }

// Shelf packing: rows from the top, each row centred; false when the pieces run out of height.
bool LayOut(const ShapeCatalogue& catalogue, const std::vector<SolutionPlace>& solution, float scale,
            const TrayArea& tray, std::vector<Platform::Vector3>& positions) {
  // Clears what an earlier scale left behind. After a false return the positions are not to be
  // used.
  positions.assign(solution.size(), Platform::Vector3(0));
  struct Row {
    std::vector<std::size_t> items;
    float width = 0, height = 0;
  };
  std::vector<Row> rows(1);
  for (std::size_t i = 0; i < solution.size(); ++i) {
    const Shape& shape = catalogue.Shapes()[solution[i].shapeIndex];
    float w = shape.Cells.Width() * scale, h = shape.Cells.Height() * scale;
    if (w > tray.width) return false;
    Row& row = rows.back();
    // The margin goes only between pieces. With tray width 5, margin 0.2 and a row of 3, a piece
    // of width 2 would reach 5.2 and opens a new row. Earlier rows are not revisited.
    float grown = row.items.empty() ? w : row.width + tray.margin + w;
    if (grown > tray.width) {
      // Growing the vector may move its rows and leave `row` dangling, hence rows.back() from here
      // and the continue.
      rows.emplace_back();
      rows.back().items.push_back(i);
      rows.back().width = w;
      rows.back().height = h;
      continue;
    }
    row.items.push_back(i);
    row.width = grown;
    row.height = std::max(row.height, h);
  }
  float used = 0;
  for (const Row& row : rows) used += row.height;
  used += tray.margin * static_cast<float>(rows.size() - 1);
  if (used > tray.height) return false;
  // The tray's origin is its top middle and y runs down to negative: height 4 with 3 used starts
  // the rows at -0.5.
  float top = -(tray.height - used) * 0.5f;  // centre the rows in the tray
  for (const Row& row : rows) {
    float left = -row.width * 0.5f;
    for (std::size_t i : row.items) {
      const Shape& shape = catalogue.Shapes()[solution[i].shapeIndex];
      float w = shape.Cells.Width() * scale, h = shape.Cells.Height() * scale;
      // Centres a lower piece in its row: in a row of height 3 starting at 0, a piece of height 1
      // has its bottom at -2.
      float bottom = top - row.height + (row.height - h) * 0.5f;
      // Adding 0 turns -0 into 0, which the file would show as "-0.0".
      positions[i] = {left + OriginX(shape) * scale + 0.0f, bottom + OriginY(shape) * scale + 0.0f, 0};
      left += w + tray.margin;
    }
    top -= row.height + tray.margin;
  }
  return true;
}
}  // namespace

Platform::Vector3 GhostPosition(const Shape& shape, Cell anchor) {
  return {static_cast<float>(anchor.X + OriginX(shape)), static_cast<float>(anchor.Y + OriginY(shape)), 0};
}

TrayBox PieceTrayBox(const Shape& shape, Platform::Vector3 position, float scale) {
  // Undoes LayOut's step from a box's lower left corner to the shape's origin.
  float left = position.x - OriginX(shape) * scale, bottom = position.y - OriginY(shape) * scale;
  return {left, bottom, left + shape.Cells.Width() * scale, bottom + shape.Cells.Height() * scale};
}

Level ComposeLevel(const ShapeCatalogue& catalogue, const std::vector<SolutionPlace>& solution, const std::string& name,
                   const TrayArea& tray) {
  Level level;
  level.Name = name;
  std::set<std::pair<int, int>> covered;
  int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
  for (const SolutionPlace& p : solution) {
    // at() throws on a bad index, which lets the later lookups go unchecked.
    const Shape& shape = catalogue.Shapes().at(p.shapeIndex);
    level.GhostData.push_back(LevelObject{shape.Name, GhostPosition(shape, p.anchor)});
    for (const Cell& c : shape.Cells.Cells()) {
      int x = p.anchor.X + c.X, y = p.anchor.Y + c.Y;
      // A cell covered twice is stored once, so overlapping pieces go unnoticed here: the solution
      // must already be a tiling.
      covered.insert({x, y});
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
  }
  if (covered.empty()) throw std::invalid_argument("a level needs at least one piece");
  level.MapBounds = {{minX, minY, 0}, {maxX - minX + 1, maxY - minY + 1, 1}};
  // One entry for each cell of the box, row by row from the bottom, with empty text for holes.
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) level.TilemapData.push_back(covered.count({x, y}) ? "Board" : "");

  std::vector<Platform::Vector3> positions;
  // Whole hundredths, so the scale written to the file is the one the layout used.
  for (int hundredths = static_cast<int>(std::lround(tray.largestScale * 100));
       hundredths >= static_cast<int>(std::lround(tray.smallestScale * 100)); hundredths -= 5) {
    float scale = static_cast<float>(hundredths) / 100.0f;
    if (!LayOut(catalogue, solution, scale, tray, positions)) continue;
    level.ScaleFactor = scale;
    // Ghosts and tray pieces both follow the solution's order, so equal indexes mean the same
    // piece.
    for (std::size_t i = 0; i < solution.size(); ++i)
      level.ShapeData.push_back(LevelObject{catalogue.Shapes()[solution[i].shapeIndex].Name, positions[i]});
    return level;
  }
  throw std::invalid_argument("level " + name + ": the pieces do not fit the tray");
}

}  // namespace Generator
