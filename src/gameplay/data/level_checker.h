#pragma once
#include <functional>
#include <string>
#include <vector>

#include "gameplay/data/level.h"
#include "platform/math.h"

namespace Gameplay::Data {

// One broken rule of a level: a short rule name and what is wrong.
struct LevelCheckProblem {
  std::string rule;
  std::string detail;
};

// The cells of a piece template, with the (0, 0) cell at the bottom left.
struct TemplateShape {
  std::vector<Platform::Vector2Int> cells;
  int width = 0;
  int height = 0;
};

// What a level is checked against: the game's piece shapes, templates and tiles, and its tray
// (tray-local units: x from -width/2 to width/2, y from 0 down to -height).
struct LevelRules {
  std::function<const TemplateShape*(const std::string& name)> shapeOf;  // null for no such shape
  std::function<bool(const std::string& path)> hasTemplate;              // "Ghosts/L4-0"
  std::function<bool(const std::string& name)> hasTile;                  // "Board"
  float trayWidth = 10.0f;
  float trayHeight = 6.2f;
};

// The rules a level must keep to be played at all; the game checks every level with them when
// it loads the list, and the level tool adds its own on top. Rules: "name", "tilemap-length",
// "tiles", "pieces", "templates", "ghost-place", "ghost-overlap", "ghost-cells",
// "pieces-match-ghosts", "scale", "tray-fit", "tray-overlap".
std::vector<LevelCheckProblem> CheckLevel(const Level& level, const LevelRules& rules);

// The board cells (tiles present), sorted row by row from the bottom.
std::vector<Platform::Vector2Int> LevelBoardCells(const Level& level);

}  // namespace Gameplay::Data
