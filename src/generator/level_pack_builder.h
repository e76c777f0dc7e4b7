#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gameplay/data/level.h"
#include "generator/level_composer.h"
#include "generator/shape_catalogue.h"

namespace Generator {

// One stretch of the difficulty curve: the board sizes and the pieces of its levels.
struct PackTier {
  int minCells = 0, maxCells = 0;
  std::vector<int> pieceSizes;
  int minPieces = 0, maxPieces = 0;
  int gridSide = 10;  // the outline generator's square grid
  int pokeChance = 0;
  // Levels found per level kept: the hardest stay, so later tiers get more of a challenge.
  int candidatesPerLevel = 1;
};

// The curve of the shipped pack: a few small pieces on a dozen cells first, a dozen pentominoes
// on about sixty cells last.
const std::vector<PackTier>& StandardPackTiers();

struct PackOptions {
  int count = 200;
  std::uint32_t seed = 1;
  std::vector<PackTier> tiers = StandardPackTiers();
  TrayArea tray;
  // Called after each candidate level found, with the number found and the number wanted.
  std::function<void(int, int)> progress;
};

struct PackLevel {
  Gameplay::Data::Level level;
  int tier = 0;
  // Search nodes the solver needed to prove the tiling unique: the level's difficulty grade.
  std::uint64_t effort = 0;
  int cells = 0;
  std::vector<SolutionPlace> solution;
};

struct PackStats {
  int outlines = 0;   // outlines grown
  int cut = 0;        // outlines cut into pieces
  int samey = 0;      // cut, but with too many pieces of one family
  int notUnique = 0;  // cut, but with more than one tiling
  int alike = 0;      // the same board as a level already kept
};

// Builds a pack of levels that each have exactly one tiling by their own pieces, in order of
// difficulty. The same options give the same pack. Throws std::runtime_error when a tier cannot
// be filled.
class LevelPackBuilder {
 public:
  explicit LevelPackBuilder(ShapeCatalogue catalogue) : catalogue(std::move(catalogue)) {}

  std::vector<PackLevel> Build(const PackOptions& options, PackStats* stats = nullptr) const;

  // "level_001" and on, zero-padded to at least three digits so file-name order is play order.
  static std::string LevelName(int index, int count);

 private:
  ShapeCatalogue catalogue;
};

}  // namespace Generator
