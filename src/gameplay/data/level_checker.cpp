/*
 * Checks a level against the game's rules and returns every broken one as a rule name with a
 * detail; an empty list means none was found. CheckLevel runs a Checker, whose steps add to one
 * problem list instead of stopping at the first fault. The exception is the template check: the
 * ghost, piece and tray checks look up shapes by name, so they run only once every name is known.
 * Board and ghost cells are kept in sets with one shared order, which lets them be compared
 * directly and told in a steady order.
 */
#include "gameplay/data/level_checker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "gameplay/data/level_limits.h"
#include "platform/json_text.h"
#include "platform/text_out.h"

namespace Gameplay::Data {
namespace {
using Platform::Vector2Int;

// Row by row from the bottom, the order a level's cells are told in.
struct RowOrder {
  // Here (5, 0) comes before (0, 1). The set differences in CheckGhosts must be given this same
  // order, or their results are wrong.
  bool operator()(const Vector2Int& a, const Vector2Int& b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};
using CellSet = std::set<Vector2Int, RowOrder>;

std::string Show(Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

std::string ShowCells(const CellSet& cells) {
  std::string text;
  int shown = 0;
  for (const Vector2Int& c : cells) {
    // Reached at the fifth cell: six cells show as four and " and 2 more".
    if (shown++ == 4) return text + " and " + std::to_string(cells.size() - 4) + " more";
    if (!text.empty()) text += ' ';
    text += Show(c);
  }
  return text;
}

// Takes up float error of at most 0.001: 2.0004 gives 2, while 2.01 gives nothing. The limits are
// tested first so that the cast to int cannot overflow.
std::optional<int> Whole(float v) {
  if (!WithinLimits(v)) return std::nullopt;
  const float r = std::round(v);
  if (std::fabs(v - r) > 1e-3f) return std::nullopt;
  return static_cast<int>(r);
}

// The cell a template's position names: its middle, the lower one where a side is even.
Vector2Int MiddleCell(const TemplateShape& shape) { return {shape.width / 2, shape.height / 2}; }

// A box with a negative side or too many tiles gives an empty set. The z of a cell is dropped, so
// tiles stacked at one x and y count as one cell.
CellSet BoardCellSet(const Level& level) {
  CellSet cells;
  const auto& size = level.MapBounds.size;
  if (size.x < 0 || size.y < 0 || size.z < 0 || level.TilemapData.size() > static_cast<std::size_t>(MaxCells))
    return cells;
  for (int i = 0; i < static_cast<int>(level.TilemapData.size()); ++i)
    if (!level.TilemapData[static_cast<std::size_t>(i)].empty()) {
      const auto c = level.CellOfEntry(i);
      cells.insert({c.x, c.y});
    }
  return cells;
}

// Holds references to the level and the rules, so it must not outlive the CheckLevel call that
// makes it.
class Checker {
 public:
  Checker(const Level& level, const LevelRules& rules) : level(level), rules(rules) {}

  std::vector<LevelCheckProblem> Run() {
    if (!Platform::JsonText::IsUtf8(level.Name)) Fail("name", "the file name is not UTF-8");
    CheckTilemap();
    if (level.ShapeData.empty()) Fail("pieces", "the level has no pieces");
    if (CheckTemplates()) {
      CheckGhosts();
      CheckPiecesMatchGhosts();
      CheckTray();
    }
    return problems;
  }

 private:
  void Fail(const std::string& rule, const std::string& detail) { problems.push_back({rule, detail}); }

  // Dereferences without a test, so it may be called only after CheckTemplates has returned true.
  const TemplateShape& ShapeOf(const LevelObject& object) const { return *rules.shapeOf(object.name); }

  void CheckTilemap() {
    if (std::string problem = BoundsProblem(level.MapBounds, level.TilemapData.size()); !problem.empty())
      Fail("tilemap-length", problem);
    if (!rules.hasTile) return;
    // A set, so a tile name used in many cells is reported once.
    std::set<std::string> missing;
    for (const std::string& tile : level.TilemapData)
      if (!tile.empty() && !rules.hasTile(tile)) missing.insert(tile);
    for (const std::string& tile : missing) Fail("tiles", "no tile named " + Quoted(tile));
  }

  // Written as a JSON string, so quotes and line breaks inside a name show up escaped.
  static std::string Quoted(const std::string& text) { return Platform::JsonText::Dump(Platform::Json(text)); }

  bool CheckTemplates() {
    // Without a shape lookup the later checks cannot run; that is not the level's fault, so no
    // problem is added.
    if (!rules.shapeOf) return false;
    bool known = true;
    auto check = [&](const std::vector<LevelObject>& list, const std::string& folder) {
      for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = folder + list[i].name;
        if ((rules.hasTemplate && !rules.hasTemplate(path)) || !rules.shapeOf(list[i].name)) {
          Fail("templates",
               folder.substr(0, folder.size() - 1) + " entry " + std::to_string(i) + ": no template " + Quoted(path));
          known = false;
        }
      }
    };
    check(level.GhostData, "Ghosts/");
    check(level.ShapeData, "Shapes/");
    return known;
  }

  void CheckGhosts() {
    std::map<Vector2Int, int, RowOrder> owner;
    CellSet ghostCells;
    for (std::size_t i = 0; i < level.GhostData.size(); ++i) {
      const LevelObject& ghost = level.GhostData[i];
      const TemplateShape& shape = ShapeOf(ghost);
      const Vector2Int middle = MiddleCell(shape);
      // The position names the middle cell, so taking the middle away gives the shape's corner: a
      // ghost at x = 3 with width 3 has middle 1 and corner 2, and its cell 2 lands on 4.
      const auto x = Whole(ghost.position.x - static_cast<float>(middle.x));
      const auto y = Whole(ghost.position.y - static_cast<float>(middle.y));
      if (!x || !y) {
        Fail("ghost-place", "ghost " + std::to_string(i) + " (" + ghost.name + ") is not on whole cells");
        // A ghost passed over here covers nothing, so the board cells meant for it are also
        // reported as bare below.
        continue;
      }
      for (const Vector2Int& c : shape.cells) {
        const Vector2Int cell{*x + c.x, *y + c.y};
        // emplace keeps an existing entry, so a shared cell stays with the first ghost, and each
        // later one there is reported against it.
        const auto [at, added] = owner.emplace(cell, static_cast<int>(i));
        if (!added)
          Fail("ghost-overlap",
               "ghosts " + std::to_string(at->second) + " and " + std::to_string(i) + " share cell " + Show(cell));
        ghostCells.insert(cell);
      }
    }
    const CellSet board = BoardCellSet(level);
    CellSet bare, outside;
    std::set_difference(board.begin(), board.end(), ghostCells.begin(), ghostCells.end(),
                        std::inserter(bare, bare.end()), RowOrder());
    std::set_difference(ghostCells.begin(), ghostCells.end(), board.begin(), board.end(),
                        std::inserter(outside, outside.end()), RowOrder());
    if (!bare.empty()) Fail("ghost-cells", "board cells under no ghost: " + ShowCells(bare));
    if (!outside.empty()) Fail("ghost-cells", "ghost cells off the board: " + ShowCells(outside));
  }

  void CheckPiecesMatchGhosts() {
    // Multisets count repeats: pieces A, A, B against ghosts A, B, B give "extra piece A; no piece
    // for ghost B".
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
    // The two multisets differ, so at least one name was added and detail is not empty. This drops
    // the last semicolon, and substr below the leading space.
    detail.pop_back();
    Fail("pieces-match-ghosts", detail.substr(1));
  }

  struct Square {
    float left, bottom, right, top;
  };

  std::vector<Square> TraySquares(const LevelObject& piece, float scale) const {
    const TemplateShape& shape = ShapeOf(piece);
    const Vector2Int middle = MiddleCell(shape);
    std::vector<Square> squares;
    for (const Vector2Int& c : shape.cells) {
      // The middle cell's lower left corner sits at the piece's position: at x = 1 and scale 0.5,
      // a cell two to the right of it spans 2 to 2.5.
      const float left = piece.position.x + static_cast<float>(c.x - middle.x) * scale;
      const float bottom = piece.position.y + static_cast<float>(c.y - middle.y) * scale;
      squares.push_back({left, bottom, left + scale, bottom + scale});
    }
    return squares;
  }

  void CheckTray() {
    const float scale = level.ScaleFactor;
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(scale > 0.0f && scale <= 1.0f)) {
      Fail("scale", "ScaleFactor " + Platform::FormatNumber(scale) + " is not above 0 and at most 1");
      return;
    }
    constexpr float Slack = 1e-3f;
    std::vector<std::vector<Square>> pieces;
    for (std::size_t i = 0; i < level.ShapeData.size(); ++i) {
      pieces.push_back(TraySquares(level.ShapeData[i], scale));
      // The tray is centred on x = 0 and hangs down from y = 0: a trayWidth of 10 allows -5 to 5,
      // give or take Slack. One square outside is enough, so each piece is reported at most once.
      for (const Square& s : pieces.back())
        if (!(s.left >= -rules.trayWidth / 2 - Slack && s.right <= rules.trayWidth / 2 + Slack && s.top <= Slack &&
              s.bottom >= -rules.trayHeight - Slack)) {
          Fail("tray-fit", "piece " + std::to_string(i) + " (" + level.ShapeData[i].name + ") reaches out of the tray");
          break;
        }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
      for (std::size_t j = i + 1; j < pieces.size(); ++j)
        if (Overlap(pieces[i], pieces[j], Slack))
          Fail("tray-overlap", "pieces " + std::to_string(i) + " and " + std::to_string(j) + " overlap in the tray");
  }

  // Compares square by square rather than by outer box, so pieces may interlock. The slack lets
  // edges touch: a square ending at 2.5 does not overlap one that starts there.
  static bool Overlap(const std::vector<Square>& a, const std::vector<Square>& b, float slack) {
    for (const Square& p : a)
      for (const Square& q : b)
        if (p.left < q.right - slack && q.left < p.right - slack && p.bottom < q.top - slack &&
            q.bottom < p.top - slack)
          return true;
    return false;
  }

  const Level& level;
  const LevelRules& rules;
  std::vector<LevelCheckProblem> problems;
};

}  // namespace

std::vector<LevelCheckProblem> CheckLevel(const Level& level, const LevelRules& rules) {
  return Checker(level, rules).Run();
}

// Each cell comes once, row by row from the bottom.
std::vector<Vector2Int> LevelBoardCells(const Level& level) {
  const CellSet cells = BoardCellSet(level);
  return {cells.begin(), cells.end()};
}

}  // namespace Gameplay::Data
