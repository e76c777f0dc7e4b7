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
  // Copies of one shape a level may hold; 0 for no limit beyond the family rule.
  int maxCopies = 0;
  // Pairs of pieces that look alike (two orientations of one family) a level must hold.
  int minLookAlikes = 0;
};

// The curve of the shipped pack: a few small pieces on a dozen cells first, a dozen pentominoes
// on about sixty cells last.
const std::vector<PackTier>& StandardPackTiers();
// The curve that continues the shipped pack: boards that fit a phone held upright (at most 9
// cells across), with holes, look-alike pieces and no shape more than twice.
const std::vector<PackTier>& ContinuationPackTiers();

struct PackOptions {
  int count = 200;
  std::uint32_t seed = 1;
  std::vector<PackTier> tiers = StandardPackTiers();
  TrayArea tray;
  // Called after each candidate level found, with the number found and the number wanted.
  std::function<void(int, int)> progress;
  // Levels before the pack that stay as they are: the pack's names start after them, and
  // their boards are not used again.
  int firstIndex = 0;
  std::vector<std::vector<Cell>> takenBoards;
  // Candidates graded below this are dropped.
  double gradeFloor = 0;
  // Order the whole pack by grade rather than tier by tier.
  bool orderByGrade = false;
};

struct PackLevel {
  Gameplay::Data::Level level;
  int tier = 0;
  // Search nodes the solver needed to prove the tiling unique.
  std::uint64_t effort = 0;
  // The grade as a person solves it: the order of the pack.
  double grade = 0;
  int cells = 0;
  std::vector<SolutionPlace> solution;
};

struct PackStats {
  int outlines = 0;   // outlines grown
  int cut = 0;        // outlines cut into pieces
  int samey = 0;      // cut, but with too many pieces of one family
  int notUnique = 0;  // cut, but with more than one tiling
  int alike = 0;      // the same board as a level already kept
  int plain = 0;      // too many copies of a shape, too few look-alikes or too easy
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
