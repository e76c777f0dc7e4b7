/*
 * Checks a level against the game's rules and, when those leave it solvable, counts its tilings.
 * CheckLevel adapts the catalogue through RulesOf, collects the game's problems and lets
 * CheckOneTiling append its own to the same list. LevelLikenessKey stands apart: it writes a level
 * as text for comparing levels.
 */
#include "generator/level_checker.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "generator/board.h"
#include "generator/tiling_solver.h"

namespace Generator {
namespace {
using Gameplay::Data::Level;

// The game's rules see shapes as template cells; the catalogue is where they come from here.
Gameplay::Data::LevelRules RulesOf(const LevelCheckContext& context,
                                   std::map<std::string, Gameplay::Data::TemplateShape>& shapes) {
  // `shapes` belongs to the caller because shapeOf hands out pointers into it: the map must
  // outlive the rules. The catalogue pointer must be set.
  for (const Shape& shape : context.catalogue->Shapes()) {
    Gameplay::Data::TemplateShape& cells = shapes[shape.Name];
    for (const Cell& c : shape.Cells.Cells()) cells.cells.push_back({c.X, c.Y});
    cells.width = shape.Cells.Width();
    cells.height = shape.Cells.Height();
  }
  Gameplay::Data::LevelRules rules;
  rules.shapeOf = [&shapes](const std::string& name) -> const Gameplay::Data::TemplateShape* {
    auto found = shapes.find(name);
    return found == shapes.end() ? nullptr : &found->second;
  };
  rules.hasTemplate = context.hasTemplate;
  rules.hasTile = context.hasTile;
  rules.trayWidth = context.tray.width;
  rules.trayHeight = context.tray.height;
  return rules;
}

void CheckOneTiling(const Level& level, const ShapeCatalogue& catalogue, std::vector<LevelCheckProblem>& problems) {
  std::vector<Cell> board;
  for (const auto& c : Gameplay::Data::LevelBoardCells(level)) board.push_back(Cell{c.x, c.y});
  if (board.empty()) {
    problems.push_back({"board-size", "the board has no cells"});
    return;
  }
  // Board has no default constructor, so an optional lets it be built inside the try and used
  // after it.
  std::optional<Board> shaped;
  try {
    shaped.emplace(board);
  } catch (const std::invalid_argument& error) {
    problems.push_back({"board-size", error.what()});
    return;
  }
  std::vector<Piece> pieces;
  for (const auto& p : level.ShapeData)
    pieces.push_back(Piece::Fixed(catalogue.Shapes()[static_cast<std::size_t>(catalogue.IndexOf(p.name))].Cells));
  // Two is enough to tell none, one and several apart.
  const TilingCount count = TilingSolver(*shaped, pieces).Count(TilingQuery{.StopAfter = 2});
  if (count.Tilings == 0) problems.push_back({"one-tiling", "the pieces cannot tile the board"});
  if (count.Tilings > 1) problems.push_back({"one-tiling", "the pieces tile the board in more than one way"});
}

}  // namespace

std::vector<LevelCheckProblem> CheckLevel(const Level& level, const LevelCheckContext& context) {
  std::map<std::string, Gameplay::Data::TemplateShape> shapes;
  std::vector<LevelCheckProblem> problems = Gameplay::Data::CheckLevel(level, RulesOf(context, shapes));
  // The solver needs every shape known and the list and the box in agreement.
  const bool solvable = std::none_of(problems.begin(), problems.end(), [](const LevelCheckProblem& p) {
    // Other problems do not stop the tiling check, so one run can report both kinds.
    return p.rule == "templates" || p.rule == "tilemap-length" || p.rule == "name" || p.rule == "pieces";
  });
  if (solvable) CheckOneTiling(level, *context.catalogue, problems);
  return problems;
}

std::string LevelLikenessKey(const Level& level) {
  std::ostringstream key;
  const auto cells = Gameplay::Data::LevelBoardCells(level);
  int minX = 0;
  // Positions are taken from the board's own corner, so where it stands does not matter: cells (3,
  // 5), (4, 5) and (3, 6) become "0,0 1,0 0,1 ". The first cell's y serves as the lowest, which
  // relies on the list starting with the bottom row.
  for (std::size_t i = 0; i < cells.size(); ++i) minX = i == 0 ? cells[i].x : std::min(minX, cells[i].x);
  const int minY = cells.empty() ? 0 : cells.front().y;
  for (const auto& c : cells) key << c.x - minX << ',' << c.y - minY << ' ';
  // The multiset sorts the names, so tray order does not count but repeated pieces do.
  std::multiset<std::string> pieces;
  for (const auto& p : level.ShapeData) pieces.insert(p.name);
  key << '|';
  for (const auto& p : pieces) key << p << ' ';
  return key.str();
}

}  // namespace Generator
