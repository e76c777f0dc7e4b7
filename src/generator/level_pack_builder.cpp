/*
 * Searches for levels tier by tier. TierSearch grows an outline, Build skips it if a turned,
 * mirrored or moved copy is already in use, Cut splits it and proves the tiling unique, and
 * ComposeLevel lays the pieces in the tray. An attempt that fails one of these steps gives way to
 * the next outline. Each tier keeps its highest-graded finds, and names are given last, once the
 * order is settled.
 */
#include "generator/level_pack_builder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "generator/board.h"
#include "generator/board_layout.h"
#include "generator/level_map_generator.h"
#include "generator/pack_rules.h"
#include "generator/player_grader.h"
#include "generator/random_tiler.h"
#include "generator/seeded_random.h"
#include "generator/tiling_solver.h"
#include "platform/random.h"
#include "platform/tilemap.h"

namespace Generator {

const std::vector<PackTier>& StandardPackTiers() {
  // Rows fill PackTier by position, so its field order matters. The first row reads: 8 to 14
  // cells, pieces of 2 to 4 cells, 3 or 4 pieces, a grid of side 5, no holes, one candidate per
  // level. The two fields left out keep their defaults of 0.
  static const std::vector<PackTier> tiers{
      {8, 14, {2, 3, 4}, 3, 4, 5, 0, 1},   {12, 17, {2, 3, 4}, 4, 5, 6, 0, 1},  {16, 21, {3, 4}, 5, 6, 6, 0, 1},
      {20, 26, {3, 4, 5}, 5, 7, 7, 10, 2}, {24, 30, {3, 4, 5}, 6, 8, 7, 15, 2}, {28, 34, {4, 5}, 6, 8, 8, 20, 2},
      {33, 40, {4, 5}, 7, 9, 8, 20, 3},    {39, 46, {4, 5}, 8, 10, 9, 25, 3},   {45, 53, {5}, 9, 10, 9, 25, 3},
      {55, 62, {5}, 11, 12, 10, 25, 3},
  };
  return tiers;
}

const std::vector<PackTier>& ContinuationPackTiers() {
  // These rows set the last two fields as well: the final one allows 2 copies of a shape and asks
  // for 3 look-alike pairs.
  static const std::vector<PackTier> tiers{
      {40, 47, {4, 5}, 9, 11, 9, 40, 4, 2, 1}, {43, 50, {4, 5}, 10, 11, 9, 50, 4, 2, 1},
      {45, 52, {5}, 9, 10, 9, 50, 4, 2, 1},    {47, 54, {4, 5}, 10, 12, 9, 60, 5, 2, 2},
      {50, 56, {5}, 10, 11, 9, 60, 5, 2, 2},   {52, 58, {4, 5}, 11, 13, 9, 70, 6, 2, 2},
      {54, 60, {5}, 11, 12, 9, 70, 6, 2, 2},   {56, 62, {5}, 11, 12, 9, 80, 8, 2, 3},
      {58, 64, {5}, 12, 13, 9, 80, 8, 2, 3},   {60, 66, {5}, 12, 13, 9, 90, 10, 2, 3},
  };
  return tiers;
}

namespace {

using Outline = std::vector<Cell>;

// The same for an outline and its turned, mirrored or moved copies.
Outline CanonicalOutline(const Outline& cells) {
  // Needs at least one cell. Each image is moved so that its lowest X and Y are 0, then sorted,
  // and the smallest image wins. Dominoes at (3, 5), (3, 6) and at (0, 0), (1, 0) thus give the
  // same list.
  Outline best;
  for (int s = 0; s < SymmetryCount; ++s) {
    Outline image;
    for (const Cell& c : cells) image.push_back(ApplySymmetry(c, s));
    Cell min = image.front();
    for (const Cell& c : image) min = {std::min(min.X, c.X), std::min(min.Y, c.Y)};
    for (Cell& c : image) c = {c.X - min.X, c.Y - min.Y};
    std::sort(image.begin(), image.end());
    if (best.empty() || image < best) best = image;
  }
  return best;
}

// Holds the tools for one tier; the tier, random source, stats and catalogue it refers to must
// outlive it. The generator points to the tilemap member and its lambda captures this, so the
// object must stay where it was built.
class TierSearch {
 public:
  TierSearch(const ShapeCatalogue& catalogue, const PackTier& tier, SeededRandom& random, PackStats& stats)
      : catalogue(catalogue), tiler(catalogue), tier(tier), random(random), stats(stats) {
    generator.tilemap = &tilemap;
    generator.tile = std::make_shared<Platform::Tile>(Platform::Tile{"Board", nullptr, {}});
    generator.size = {tier.gridSide, tier.gridSide};
    // Gives each attempt new noise; with a fixed seed they would all start from the same grid.
    generator.useRandomSeed = true;
    generator.pokeChance = tier.pokeChance;
    // Holes come out the same for the same pack seed.
    generator.makePokeRandom = [this] { return Platform::RandomGenerator(this->random.Below(1u << 31)); };
  }

  // An outline of the tier's size, or nothing when growing one failed.
  std::optional<Outline> GrowOutline() {
    ++stats.outlines;
    const int target = tier.minCells + static_cast<int>(random.Below(tier.maxCells - tier.minCells + 1));
    generator.targetCellCount = std::max(target, 10);
    generator.fillPercent = 40 + static_cast<int>(random.Below(21));
    generator.FullGen();
    generator.Fill();
    Outline cells;
    for (const auto& [cell, t] : tilemap.Tiles()) cells.push_back(Cell{cell.x, cell.y});
    const int n = static_cast<int>(cells.size());
    // Checked on the drawn cells, because the generator accepts counts near its target and draws
    // nothing when all its attempts fail.
    if (n < tier.minCells || n > tier.maxCells) return std::nullopt;
    if (!Connected(Board(cells))) return std::nullopt;
    return cells;
  }

  // A cut into pieces that tile the outline in only one way, with the proof's effort.
  std::optional<PackLevel> Cut(const Outline& cells) {
    const Board board(cells);
    RandomTilingOptions options{tier.pieceSizes, tier.minPieces, tier.maxPieces, random.Below(1u << 31), 20000};
    const RandomTiling tiling = tiler.Tile(board, options);
    if (tiling.Result != RandomTiling::Outcome::Found) return std::nullopt;
    ++stats.cut;
    if (Samey(catalogue, tiling.Pieces)) {
      ++stats.samey;
      return std::nullopt;
    }
    if (!Varied(catalogue, tier, tiling.Pieces)) {
      ++stats.plain;
      return std::nullopt;
    }
    std::vector<Piece> pieces;
    for (const PlacedShape& p : tiling.Pieces) pieces.push_back(Piece::Fixed(catalogue.Shapes()[p.Shape].Cells));
    // A second tiling is enough to reject the cut, so the count stops there. The checks above only
    // tally shapes and spare this search for cuts they turn down. PlayerGrader throws unless there
    // is exactly one tiling, so this test must stay ahead of it.
    const TilingCount count = TilingSolver(board, pieces).Count(TilingQuery{.StopAfter = 2});
    if (count.Tilings != 1) {
      ++stats.notUnique;
      return std::nullopt;
    }
    PackLevel level;
    level.effort = count.Nodes;
    std::vector<Polyomino> shapes;
    for (const PlacedShape& p : tiling.Pieces) shapes.push_back(catalogue.Shapes()[p.Shape].Cells);
    level.grade = PlayerGrader(board, shapes).Grade().Grade;
    if (level.grade < gradeFloor) {
      ++stats.plain;
      return std::nullopt;
    }
    level.cells = board.CellCount();
    for (const PlacedShape& p : tiling.Pieces) level.solution.push_back(SolutionPlace{p.Shape, p.Anchor});
    // The cut lists pieces from the lowest cell up; the tray must not give that order away.
    random.Shuffle(level.solution);
    return level;
  }

 public:
  double gradeFloor = 0;

 private:
  const ShapeCatalogue& catalogue;
  RandomTiler tiler;
  const PackTier& tier;
  SeededRandom& random;
  PackStats& stats;
  Platform::Tilemap tilemap;
  Misc::LevelMapGenerator generator;
};

}  // namespace

std::string LevelPackBuilder::LevelName(int index, int count) {
  // Index 4 of 200 gives level_005, and of 1200 level_0005. The min below keeps the number of
  // zeros from going negative.
  const int digits = std::max(3, static_cast<int>(std::to_string(count).size()));
  std::string number = std::to_string(index + 1);
  return "level_" + std::string(digits - std::min<int>(digits, number.size()), '0') + number;
}

std::vector<PackLevel> LevelPackBuilder::Build(const PackOptions& options, PackStats* statsOut) const {
  if (options.count < 1) throw std::invalid_argument("a pack needs at least one level");
  if (options.tiers.empty()) throw std::invalid_argument("a pack needs at least one tier");
  PackStats stats;
  // This source drives cell targets, cuts, hole order and the shuffle; the shared one drives noise
  // seeds, smoothing, mirroring and transposing. An added or moved draw in either changes the
  // levels that follow for the same seed.
  SeededRandom random(options.seed);
  Platform::Random::InitState(options.seed);  // the outline generator draws from the shared source
  const int tierCount = static_cast<int>(options.tiers.size());
  // Running totals are rounded down and subtracted, so the shares add up to exactly count: 25
  // levels over 10 tiers give 2, 3, 2, 3 and so on.
  auto wantedIn = [&](int t) { return (options.count * (t + 1)) / tierCount - (options.count * t) / tierCount; };
  int candidatesWanted = 0, candidatesFound = 0;
  for (int t = 0; t < tierCount; ++t)
    candidatesWanted += wantedIn(t) * std::max(1, options.tiers[t].candidatesPerLevel);
  std::set<Outline> seen;
  for (const auto& board : options.takenBoards)
    if (!board.empty()) seen.insert(CanonicalOutline(board));
  std::vector<PackLevel> pack;
  for (int t = 0; t < tierCount; ++t) {
    const int wanted = wantedIn(t);
    const int candidates = wanted * std::max(1, options.tiers[t].candidatesPerLevel);
    TierSearch search(catalogue, options.tiers[t], random, stats);
    search.gradeFloor = options.gradeFloor;
    std::vector<PackLevel> found;
    // For example, 20 levels at 3 candidates each allow 62000 outlines.
    const int attemptLimit = 2000 + 1000 * candidates;
    for (int attempt = 0; static_cast<int>(found.size()) < candidates; ++attempt) {
      if (attempt == attemptLimit)
        throw std::runtime_error("tier " + std::to_string(t + 1) + ": found only " + std::to_string(found.size()) +
                                 " of " + std::to_string(candidates) + " levels in " + std::to_string(attemptLimit) +
                                 " outlines");
      const auto outline = search.GrowOutline();
      if (!outline) continue;
      if (seen.count(CanonicalOutline(*outline))) {
        ++stats.alike;
        continue;
      }
      auto level = search.Cut(*outline);
      if (!level) continue;
      try {
        level->level = ComposeLevel(catalogue, level->solution, "", options.tray);
      } catch (const std::invalid_argument&) {
        continue;  // the pieces do not fit the tray
      }
      // Recorded only once the level is kept, so an outline whose cut or tray failed may come up
      // again and be cut another way.
      seen.insert(CanonicalOutline(*outline));
      level->tier = t;
      found.push_back(std::move(*level));
      if (options.progress) options.progress(++candidatesFound, candidatesWanted);
    }
    // The hardest of the candidates stay, easiest first.
    std::stable_sort(found.begin(), found.end(),
                     [](const PackLevel& a, const PackLevel& b) { return a.grade > b.grade; });
    // This can only shorten the list. With 2 wanted from grades 3, 7, 5, 1, the sort gives 7, 5,
    // 3, 1 and the pack gets 5, then 7.
    found.resize(wanted);
    std::reverse(found.begin(), found.end());
    for (PackLevel& level : found) pack.push_back(std::move(level));
  }
  if (options.orderByGrade)
    std::stable_sort(pack.begin(), pack.end(),
                     [](const PackLevel& a, const PackLevel& b) { return a.grade < b.grade; });
  // The width comes from the pack's last number: after 200 earlier levels, 200 more run from
  // level_201 to level_400.
  const int total = options.firstIndex + options.count;
  for (std::size_t i = 0; i < pack.size(); ++i)
    pack[i].level.Name = LevelName(options.firstIndex + static_cast<int>(i), total);
  // Reached only on success; when a tier throws, the caller's stats stay as they were.
  if (statsOut) *statsOut = stats;
  return pack;
}

}  // namespace Generator
