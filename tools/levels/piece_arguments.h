#pragma once

#include <string>
#include <vector>

#include "generator/board.h"
#include "generator/shape_catalogue.h"
#include "generator/tiling_solver.h"

namespace LevelTool {

// "6x10", "6X10" or "6×10". Throws UsageError.
Generator::Board ParseBoardSize(const std::string& text);

struct PieceList {
  std::vector<Generator::Piece> Pieces;
  std::vector<std::string> Names;
};

// "pentominoes" (likewise monominoes .. tetrominoes): every free polyomino of that size once, in
// any orientation. Otherwise a comma-separated list of family names (any orientation) and
// shape names (that orientation only); repeat a name for more copies. Throws UsageError.
PieceList ParsePieces(const std::string& text, const Generator::ShapeCatalogue& catalogue);

// The catalogue in --shapes FILE, or the game's own assets/shapes.json.
std::string ShapesFile(const std::string* given);

}  // namespace LevelTool
