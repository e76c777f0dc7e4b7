/*
 * Makes a level from a date by trying random boards until one passes all tests. SeedOf turns the
 * date into the seed of one random stream, and Make draws from it for the outline, the cut and the
 * tray order. A board is grown, cut into pieces, checked for a single tiling and handed to
 * ComposeLevel; a failure at any stage moves on to the next attempt. The stream runs on between
 * attempts, so adding, removing or reordering a draw changes the levels that dates give.
 */
#include "generator/daily_level.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "gameplay/data/daily_name.h"
#include "generator/board.h"
#include "generator/board_layout.h"
#include "generator/level_composer.h"
#include "generator/level_map_generator.h"
#include "generator/level_pack_builder.h"
#include "generator/pack_rules.h"
#include "generator/random_tiler.h"
#include "generator/seeded_random.h"
#include "generator/tiling_solver.h"
#include "platform/random.h"
#include "platform/tilemap.h"

namespace Generator {

namespace {
// A fixed count, not a time limit, so slow and fast devices go through the same boards.
constexpr int Attempts = 400;
constexpr std::uint64_t TilerNodeLimit = 20000;

// The shipped pack is the standard curve and its continuation, one after the other.
const PackTier& MiddleTier() {
  const auto& first = StandardPackTiers();
  const auto& then = ContinuationPackTiers();
  // Indexes the two lists as if joined: with 4 and 8 tiers the middle is 6, which is entry 2 of
  // the second list.
  const std::size_t middle = (first.size() + then.size()) / 2;
  return middle < first.size() ? first[middle] : then[middle - first.size()];
}

// The outline grower draws from the engine's shared source: it is seeded for the day and
// given back as it was, so the game's own draws go on undisturbed.
class SharedSourceLoan {
 public:
  // The state is copied before InitState overwrites it. The destructor puts it back on each way
  // out of Make, a throw included.
  explicit SharedSourceLoan(std::uint32_t seed) : saved(Platform::Random::Shared()) {
    Platform::Random::InitState(seed);
  }
  ~SharedSourceLoan() { Platform::Random::Shared() = saved; }
  SharedSourceLoan(const SharedSourceLoan&) = delete;
  SharedSourceLoan& operator=(const SharedSourceLoan&) = delete;

 private:
  Platform::RandomGenerator saved;
};
}  // namespace

std::uint32_t DailyLevel::SeedOf(const Platform::CalendarDate& date) {
  // FNV-1a over the date's text: the same on every machine.
  std::uint32_t hash = 2166136261u;
  for (char c : date.ToString()) {
    // Without the cast, a char above 127 would hash differently where char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

std::string DailyLevel::BoardHash(const Gameplay::Data::Level& level) {
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](const std::string& text) {
    for (char c : text) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  };
  for (int i = 0; i < static_cast<int>(level.TilemapData.size()); ++i) {
    if (level.TilemapData[i].empty()) continue;
    Platform::Vector3Int cell = level.CellOfEntry(i);
    // The separators keep neighbouring numbers apart, so cells (1, 12) and (11, 2) do not feed in
    // the same text. Coordinates go in as they are: a board moved elsewhere hashes differently.
    add(std::to_string(cell.x) + "," + std::to_string(cell.y) + ";");
  }
  add("|");
  for (const auto& piece : level.ShapeData) add(piece.name + ";");
  std::string text(16, '0');
  // Filled from the right, four bits at a time, so leading zeros stay and the length is always 16.
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = "0123456789abcdef"[hash & 15];
  return text;
}

Gameplay::Data::Level DailyLevel::Make(const Platform::CalendarDate& date) const {
  const PackTier& tier = MiddleTier();
  SeededRandom random(SeedOf(date));
  SharedSourceLoan loan(random.Below(1u << 31));
  RandomTiler tiler(catalogue);
  Platform::Tilemap tilemap;
  Misc::LevelMapGenerator grower;
  grower.tilemap = &tilemap;
  grower.tile = std::make_shared<Platform::Tile>(Platform::Tile{"Board", nullptr, {}});
  grower.size = {tier.gridSide, tier.gridSide};
  grower.useRandomSeed = true;
  grower.pokeChance = tier.pokeChance;
  grower.makePokeRandom = [&random] { return Platform::RandomGenerator(random.Below(1u << 31)); };

  for (int attempt = 0; attempt < Attempts; ++attempt) {
    // The + 1 makes maxCells itself a possible target.
    const int target = tier.minCells + static_cast<int>(random.Below(tier.maxCells - tier.minCells + 1));
    grower.targetCellCount = std::max(target, 10);
    grower.fillPercent = 40 + static_cast<int>(random.Below(21));
    grower.FullGen();
    grower.Fill();
    std::vector<Cell> cells;
    for (const auto& [cell, t] : tilemap.Tiles()) cells.push_back(Cell{cell.x, cell.y});
    const int n = static_cast<int>(cells.size());
    // The grown board is held to the tier's own range, whatever target was set; the floor of 10
    // above may lie outside it.
    if (n < tier.minCells || n > tier.maxCells) continue;
    const Board board(cells);
    if (!Connected(board)) continue;
    RandomTilingOptions options{tier.pieceSizes, tier.minPieces, tier.maxPieces, random.Below(1u << 31),
                                TilerNodeLimit};
    const RandomTiling tiling = tiler.Tile(board, options);
    // These tests come before the solver runs, so a poor cut is dropped without counting its
    // tilings.
    if (tiling.Result != RandomTiling::Outcome::Found || Samey(catalogue, tiling.Pieces) ||
        !Varied(catalogue, tier, tiling.Pieces))
      continue;
    std::vector<Piece> pieces;
    for (const PlacedShape& p : tiling.Pieces) pieces.push_back(Piece::Fixed(catalogue.Shapes()[p.Shape].Cells));
    // The cut is itself one tiling, so the count looks for a second and can stop there. Pieces are
    // fixed: they may move but not turn.
    if (TilingSolver(board, pieces).Count(TilingQuery{.StopAfter = 2}).Tilings != 1) continue;
    std::vector<SolutionPlace> solution;
    for (const PlacedShape& p : tiling.Pieces) solution.push_back(SolutionPlace{p.Shape, p.Anchor});
    // The cut lists pieces from the lowest cell up; the tray must not give that order away.
    random.Shuffle(solution);
    try {
      Gameplay::Data::Level level = ComposeLevel(catalogue, solution, Gameplay::Data::DailyName::Of(date));
      level.SourcePath = Gameplay::Data::DailyName::Of(date);
      return level;
    } catch (const std::invalid_argument&) {
      continue;  // the pieces do not fit the tray
    }
  }
  throw std::runtime_error("no daily level for " + date.ToString() + " in " + std::to_string(Attempts) + " attempts");
}

}  // namespace Generator
