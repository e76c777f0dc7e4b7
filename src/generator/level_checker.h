#pragma once
#include <functional>
#include <string>
#include <vector>

#include "gameplay/data/level.h"
#include "gameplay/data/level_checker.h"
#include "generator/level_composer.h"
#include "generator/shape_catalogue.h"

namespace Generator {

// One broken rule of a level file: a short rule name and what is wrong.
using LevelCheckProblem = Gameplay::Data::LevelCheckProblem;

// What a level is checked against: the game's shapes, its templates and tiles, and the tray.
struct LevelCheckContext {
  const ShapeCatalogue* catalogue = nullptr;
  // A template path such as "Ghosts/L4-0"; a tile name such as "Board".
  std::function<bool(const std::string&)> hasTemplate;
  std::function<bool(const std::string&)> hasTile;
  TrayArea tray;
};

// The game's own rules (Gameplay::Data::CheckLevel, the same the game checks each level with
// when it loads) and the pack's: "board-size" (the solver can take the board) and "one-tiling".
std::vector<LevelCheckProblem> CheckLevel(const Gameplay::Data::Level& level, const LevelCheckContext& context);

// The board's cells (tiles present) and the multiset of piece names: equal for levels alike.
std::string LevelLikenessKey(const Gameplay::Data::Level& level);

}  // namespace Generator
