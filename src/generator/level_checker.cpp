#include "generator/level_checker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "generator/board.h"
#include "generator/tiling_solver.h"

namespace Generator {
namespace {
using Gameplay::Data::Level;
using Gameplay::Data::LevelObject;
using CellSet = std::set<Cell>;

std::string Show(Cell c) {
  std::ostringstream text;
  text << '(' << c.X << ", " << c.Y << ')';
  return text.str();
}

std::string ShowCells(const CellSet& cells) {
  std::string text;
  int shown = 0;
  for (const Cell& c : cells) {
    if (shown++ == 4) return text + " and " + std::to_string(cells.size() - 4) + " more";
    if (!text.empty()) text += ' ';
    text += Show(c);
  }
  return text;
}

std::optional<int> Whole(float v) {
  const float r = std::round(v);
  if (std::fabs(v - r) > 1e-3f) return std::nullopt;
  return static_cast<int>(r);
}

CellSet BoardCells(const Level& level) {
  CellSet cells;
  for (int i = 0; i < static_cast<int>(level.TilemapData.size()); ++i)
    if (!level.TilemapData[i].empty()) {
      const auto c = level.CellOfEntry(i);
      cells.insert(Cell{c.x, c.y});
    }
  return cells;
}

class Checker {
 public:
  Checker(const Level& level, const LevelCheckContext& context) : level(level), context(context) {}

  std::vector<LevelCheckProblem> Run() {
    CheckTilemap();
    const bool shapesKnown = CheckTemplates();
    if (shapesKnown) {
      CheckGhosts();
      CheckPiecesMatchGhosts();
      CheckTray();
      CheckOneTiling();
    }
    return problems;
  }

 private:
  void Fail(const std::string& rule, const std::string& detail) { problems.push_back({rule, detail}); }

  const Shape& ShapeOf(const LevelObject& object) const {
    return context.catalogue->Shapes()[context.catalogue->IndexOf(object.name)];
  }

  void CheckTilemap() {
    const long expected = static_cast<long>(level.MapBounds.size.x) * level.MapBounds.size.y * level.MapBounds.size.z;
    if (static_cast<long>(level.TilemapData.size()) != expected)
      Fail("tilemap-length", std::to_string(level.TilemapData.size()) + " entries for the " + std::to_string(expected) +
                                 " cells of MapBounds");
    std::set<std::string> missing;
    for (const std::string& tile : level.TilemapData)
      if (!tile.empty() && !context.hasTile(tile)) missing.insert(tile);
    for (const std::string& tile : missing) Fail("tiles", "no tile named \"" + tile + "\"");
  }

  bool CheckTemplates() {
    bool known = true;
    auto check = [&](const std::vector<LevelObject>& list, const std::string& folder) {
      for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = folder + list[i].name;
        if (!context.hasTemplate(path) || context.catalogue->IndexOf(list[i].name) < 0) {
          Fail("templates",
               folder.substr(0, folder.size() - 1) + " entry " + std::to_string(i) + ": no template \"" + path + "\"");
          known = false;
        }
      }
    };
    check(level.GhostData, "Ghosts/");
    check(level.ShapeData, "Shapes/");
    return known;
  }

  void CheckGhosts() {
    std::map<Cell, int> owner;
    for (std::size_t i = 0; i < level.GhostData.size(); ++i) {
      const LevelObject& ghost = level.GhostData[i];
      const Shape& shape = ShapeOf(ghost);
      // A ghost's origin is the corner of its middle cell (rounded down).
      const int originColumn = shape.Cells.Width() / 2, originRow = shape.Cells.Height() / 2;
      const auto x = Whole(ghost.position.x - originColumn);
      const auto y = Whole(ghost.position.y - originRow);
      if (!x || !y) {
        Fail("ghost-place", "ghost " + std::to_string(i) + " (" + ghost.name + ") is not on whole cells");
        continue;
      }
      for (const Cell& c : shape.Cells.Cells()) {
        const Cell cell{*x + c.X, *y + c.Y};
        const auto [at, added] = owner.emplace(cell, static_cast<int>(i));
        if (!added)
          Fail("ghost-overlap",
               "ghosts " + std::to_string(at->second) + " and " + std::to_string(i) + " share cell " + Show(cell));
        ghostCells.insert(cell);
      }
    }
    const CellSet board = BoardCells(level);
    CellSet bare, outside;
    std::set_difference(board.begin(), board.end(), ghostCells.begin(), ghostCells.end(),
                        std::inserter(bare, bare.end()));
    std::set_difference(ghostCells.begin(), ghostCells.end(), board.begin(), board.end(),
                        std::inserter(outside, outside.end()));
    if (!bare.empty()) Fail("ghost-cells", "board cells under no ghost: " + ShowCells(bare));
    if (!outside.empty()) Fail("ghost-cells", "ghost cells off the board: " + ShowCells(outside));
  }

  void CheckPiecesMatchGhosts() {
    std::multiset<std::string> ghosts, pieces;
    for (const auto& g : level.GhostData) ghosts.insert(g.name);
    for (const auto& p : level.ShapeData) pieces.insert(p.name);
    if (ghosts == pieces) return;
    std::vector<std::string> extra, missing;
    std::set_difference(pieces.begin(), pieces.end(), ghosts.begin(), ghosts.end(), std::back_inserter(extra));
    std::set_difference(ghosts.begin(), ghosts.end(), pieces.begin(), pieces.end(), std::back_inserter(missing));
    std::string detail;
    for (const auto& n : extra) detail += " extra piece " + n + ";";
    for (const auto& n : missing) detail += " no piece for ghost " + n + ";";
    detail.pop_back();
    Fail("pieces-match-ghosts", detail.substr(1));
  }

  struct Square {
    float left, bottom, right, top;
  };

  std::vector<Square> TraySquares(const LevelObject& piece, float scale) const {
    const Shape& shape = ShapeOf(piece);
    std::vector<Square> squares;
    const int originColumn = shape.Cells.Width() / 2, originRow = shape.Cells.Height() / 2;
    for (const Cell& c : shape.Cells.Cells()) {
      const float left = piece.position.x + (c.X - originColumn) * scale;
      const float bottom = piece.position.y + (c.Y - originRow) * scale;
      squares.push_back({left, bottom, left + scale, bottom + scale});
    }
    return squares;
  }

  void CheckTray() {
    const float scale = level.ScaleFactor;
    if (!(scale > 0.0f && scale <= 1.0f)) {
      std::ostringstream detail;
      detail << "ScaleFactor " << scale << " is not above 0 and at most 1";
      Fail("scale", detail.str());
      return;
    }
    constexpr float Slack = 1e-3f;
    const TrayArea& tray = context.tray;
    std::vector<std::vector<Square>> pieces;
    for (std::size_t i = 0; i < level.ShapeData.size(); ++i) {
      pieces.push_back(TraySquares(level.ShapeData[i], scale));
      for (const Square& s : pieces.back())
        if (s.left < -tray.width / 2 - Slack || s.right > tray.width / 2 + Slack || s.top > Slack ||
            s.bottom < -tray.height - Slack) {
          Fail("tray-fit", "piece " + std::to_string(i) + " (" + level.ShapeData[i].name + ") reaches out of the tray");
          break;
        }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
      for (std::size_t j = i + 1; j < pieces.size(); ++j)
        if (Overlap(pieces[i], pieces[j], Slack))
          Fail("tray-overlap", "pieces " + std::to_string(i) + " and " + std::to_string(j) + " overlap in the tray");
  }

  static bool Overlap(const std::vector<Square>& a, const std::vector<Square>& b, float slack) {
    for (const Square& p : a)
      for (const Square& q : b)
        if (p.left < q.right - slack && q.left < p.right - slack && p.bottom < q.top - slack &&
            q.bottom < p.top - slack)
          return true;
    return false;
  }

  void CheckOneTiling() {
    const CellSet board = BoardCells(level);
    if (board.empty()) {
      Fail("board-size", "the board has no cells");
      return;
    }
    std::optional<Board> shaped;
    try {
      shaped.emplace(std::vector<Cell>(board.begin(), board.end()));
    } catch (const std::invalid_argument& error) {
      Fail("board-size", error.what());
      return;
    }
    std::vector<Piece> pieces;
    for (const auto& p : level.ShapeData) pieces.push_back(Piece::Fixed(ShapeOf(p).Cells));
    const TilingCount count = TilingSolver(*shaped, pieces).Count(TilingQuery{.StopAfter = 2});
    if (count.Tilings == 0) Fail("one-tiling", "the pieces cannot tile the board");
    if (count.Tilings > 1) Fail("one-tiling", "the pieces tile the board in more than one way");
  }

  const Level& level;
  const LevelCheckContext& context;
  std::vector<LevelCheckProblem> problems;
  CellSet ghostCells;
};

}  // namespace

std::vector<LevelCheckProblem> CheckLevel(const Level& level, const LevelCheckContext& context) {
  return Checker(level, context).Run();
}

std::string LevelLikenessKey(const Level& level) {
  std::ostringstream key;
  const CellSet cells = BoardCells(level);
  const Cell min = cells.empty()
                       ? Cell{}
                       : Cell{std::min_element(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.X < b.X; })->X,
                              cells.begin()->Y};
  for (const Cell& c : cells) key << c.X - min.X << ',' << c.Y - min.Y << ' ';
  std::multiset<std::string> pieces;
  for (const auto& p : level.ShapeData) pieces.insert(p.name);
  key << '|';
  for (const auto& p : pieces) key << p << ' ';
  return key.str();
}

}  // namespace Generator
