#include "generator/level_map_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/tilemap.h"

namespace Misc {
// Reaches the generator's private steps.
class LevelMapGeneratorProbe {
 public:
  static int Neighbours(const LevelMapGenerator& g, int x, int y) { return g.GetNeighbourCount(x, y); }
  static void Poke(LevelMapGenerator& g, int count) { g.PokeHoles(count); }
};
}  // namespace Misc

namespace {
using Misc::LevelMapGenerator;
using Misc::LevelMapGeneratorProbe;
using Platform::Random;
using Platform::RandomGenerator;
using Platform::Vector2Int;
using Platform::Vector3Int;
using Cells = std::set<std::pair<int, int>>;

Cells Filled(const LevelMapGenerator::Grid& map) {
  Cells cells;
  for (int x = 0; x < static_cast<int>(map.size()); ++x)
    for (int y = 0; y < static_cast<int>(map[x].size()); ++y)
      if (map[x][y] == 1) cells.insert({x, y});
  return cells;
}

Cells Tiles(const Platform::Tilemap& tilemap) {
  Cells cells;
  for (const auto& [cell, tile] : tilemap.Tiles()) cells.insert({cell.x, cell.y});
  return cells;
}

LevelMapGenerator::Grid GridOf(int w, int h, const Cells& filled) {
  LevelMapGenerator::Grid grid(w, std::vector<int>(h, 0));
  for (auto [x, y] : filled) grid[x][y] = 1;
  return grid;
}

// A shared-source seed whose first draw over [0, 100) is above 96 (or not).
std::uint32_t SeedWithFirstDraw(bool above96) {
  for (std::uint32_t s = 1;; ++s)
    if ((RandomGenerator(s).Range(0, 100) > 96) == above96) return s;
}

struct Generator : testing::Test {
  Generator() {
    generator.tilemap = &tilemap;
    generator.tile = std::make_shared<Platform::Tile>(Platform::Tile{"Board", nullptr, {}});
    generator.makePokeRandom = [] { return RandomGenerator(7); };
    Random::InitState(1234);
  }
  Platform::Tilemap tilemap;
  LevelMapGenerator generator;
};

struct CrossCase {
  Vector2Int size;
  Cells cross;
};

TEST_F(Generator, AnEmptyFillHoldsOnlyTheCentreCrossClippedToTheGrid) {
  const CrossCase cases[] = {
      {{10, 10}, {{5, 5}, {5, 4}, {5, 6}, {4, 5}, {6, 5}}},
      {{9, 9}, {{4, 4}, {4, 3}, {4, 5}, {3, 4}, {5, 4}}},
      {{2, 2}, {{1, 1}, {1, 0}, {0, 1}}},
      {{1, 1}, {{0, 0}}},
      {{0, 5}, {}},
  };
  for (const CrossCase& c : cases) {
    generator.size = c.size;
    generator.fillPercent = 0;
    generator.RandomFIll();
    EXPECT_EQ(Filled(generator.Map()), c.cross) << c.size.x << " x " << c.size.y;
    EXPECT_EQ(generator.CellSize(), static_cast<int>(c.cross.size()));
  }
}

TEST_F(Generator, AFullFillFillsEveryCell) {
  generator.size = {7, 4};
  generator.fillPercent = 100;
  generator.RandomFIll();
  EXPECT_EQ(Filled(generator.Map()).size(), 28u);
}

TEST_F(Generator, TheSameSeedGivesTheSameNoiseAndARandomSeedIsDrawnAndKept) {
  generator.fillPercent = 50;
  generator.seed = 42;
  generator.RandomFIll();
  const auto first = generator.Map();
  generator.RandomFIll();
  EXPECT_EQ(generator.Map(), first);
  EXPECT_EQ(generator.seed, 42);

  generator.useRandomSeed = true;
  Random::InitState(99);
  generator.RandomFIll();
  EXPECT_EQ(generator.seed, RandomGenerator(99).Range(-10000, 10000));
}

TEST_F(Generator, NeighbourCountsSkipCellsOffTheGrid) {
  generator.size = {10, 10};
  generator.fillPercent = 100;
  generator.RandomFIll();
  struct Case {
    int x, y, expected;
  };
  for (const Case& c : {Case{0, 0, 3}, {9, 9, 3}, {0, 9, 3}, {9, 0, 3}, {0, 4, 5}, {4, 9, 5}, {4, 4, 8}})
    EXPECT_EQ(LevelMapGeneratorProbe::Neighbours(generator, c.x, c.y), c.expected) << c.x << ", " << c.y;
  generator.Map() = GridOf(3, 3, {{0, 0}, {1, 1}, {2, 2}});
  EXPECT_EQ(LevelMapGeneratorProbe::Neighbours(generator, 1, 1), 2);  // its own cell does not count
  EXPECT_EQ(LevelMapGeneratorProbe::Neighbours(generator, 0, 2), 1);
}

// On a 5 x 3 grid with column 0 empty, cells (0, *) and (1, 0) empty out without a draw, so
// the draw for (1, 1) is the shared source's first and its neighbours are the cells set here.
TEST_F(Generator, SmoothingFillsACellWithFourNeighboursUnlessTheThreePercentDrawRemovesIt) {
  struct Case {
    int own;
    bool fourthNeighbour;
    bool drawAbove96;
    int expected;
  };
  const Case cases[] = {
      {0, true, false, 1}, {1, true, false, 1}, {1, true, true, 0}, {1, false, false, 0}, {0, false, false, 0}};
  for (const Case& c : cases) {
    generator.size = {5, 3};
    Cells filled{{1, 2}, {2, 0}, {2, 1}};
    if (c.fourthNeighbour) filled.insert({2, 2});
    if (c.own) filled.insert({1, 1});
    generator.Map() = GridOf(5, 3, filled);
    Random::InitState(SeedWithFirstDraw(c.drawAbove96));
    generator.Smooth();
    EXPECT_EQ(generator.Map()[1][1], c.expected) << "own " << c.own << ", four " << c.fourthNeighbour;
  }
}

TEST_F(Generator, SmoothingCountsTheCellsItLeavesFilled) {
  generator.size = {10, 10};
  generator.fillPercent = 55;
  generator.RandomFIll();
  generator.Smooth();
  EXPECT_EQ(generator.CellSize(), static_cast<int>(Filled(generator.Map()).size()));
}

TEST(LevelMapGeneratorWindow, AcceptsCountsWithinTwoOfTheTargetPlusTheHoles) {
  struct Case {
    int cells, target, holes;
    bool accepted;
  };
  const Case cases[] = {{27, 30, 0, false}, {28, 30, 0, true}, {32, 30, 0, true}, {33, 30, 0, false},
                        {29, 30, 2, false}, {30, 30, 2, true}, {34, 30, 2, true}, {35, 30, 2, false}};
  for (const Case& c : cases)
    EXPECT_EQ(LevelMapGenerator::AttemptAccepted(c.cells, c.target, c.holes), c.accepted)
        << c.cells << " cells, target " << c.target << ", holes " << c.holes;
}

TEST_F(Generator, FullGenLandsNearTheTargetAfterItsHoles) {
  for (int pokeChance : {0, 100}) {
    generator.fillPercent = 50;
    generator.targetCellCount = 40;
    generator.pokeChance = pokeChance;
    generator.useRandomSeed = true;
    Random::InitState(5);
    generator.FullGen();
    const int cells = static_cast<int>(Filled(generator.Map()).size());
    EXPECT_EQ(generator.CellSize(), cells);
    EXPECT_LE(std::abs(cells - 40), 2) << "poke chance " << pokeChance;
  }
}

TEST_F(Generator, PokingRemovesInnerCellsOnlyAndAllOfThemWhenTooFew) {
  generator.size = {4, 3};  // inner cells: (1, 1) and (2, 1)
  generator.Map() = GridOf(4, 3, Filled(LevelMapGenerator::Grid(4, std::vector<int>(3, 1))));
  LevelMapGeneratorProbe::Poke(generator, 3);
  EXPECT_EQ(generator.Map()[1][1], 0);
  EXPECT_EQ(generator.Map()[2][1], 0);
  EXPECT_EQ(Filled(generator.Map()).size(), 10u);

  generator.size = {5, 5};
  generator.Map() = LevelMapGenerator::Grid(5, std::vector<int>(5, 1));
  LevelMapGeneratorProbe::Poke(generator, 2);
  const Cells left = Filled(generator.Map());
  EXPECT_EQ(left.size(), 23u);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      if (x == 0 || y == 0 || x == 4 || y == 4) {
        EXPECT_TRUE(left.count({x, y})) << x << ", " << y;
      }
}

TEST_F(Generator, PokingTakesTheInnerCellsWhoseDrawnKeysAreLowest) {
  generator.size = {6, 6};
  generator.Map() = LevelMapGenerator::Grid(6, std::vector<int>(6, 1));
  // Each inner cell, column by column, gets the next key the poking random draws; the lowest
  // keys go, the earlier of equal ones first.
  RandomGenerator order(7);
  std::vector<std::pair<int, std::pair<int, int>>> keyed;
  for (int x = 1; x < 5; ++x)
    for (int y = 1; y < 5; ++y) keyed.push_back({order.Range(0, std::numeric_limits<int>::max()), {x, y}});
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  for (int count : {1, 3}) {
    generator.Map() = LevelMapGenerator::Grid(6, std::vector<int>(6, 1));
    LevelMapGeneratorProbe::Poke(generator, count);
    Cells holes;
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 6; ++y)
        if (generator.Map()[x][y] == 0) holes.insert({x, y});
    Cells expected;
    for (int i = 0; i < count; ++i) expected.insert(keyed[static_cast<std::size_t>(i)].second);
    EXPECT_EQ(holes, expected) << count << " holes";
  }
}

TEST(LevelMapGeneratorFlip, MirrorsAlongTheFirstIndex) {
  for (int w : {10, 3, 1}) {
    LevelMapGenerator::Grid grid(w, std::vector<int>(2));
    for (int x = 0; x < w; ++x) grid[x] = {x, 100 + x};
    LevelMapGenerator::FlipArray(grid);
    for (int x = 0; x < w; ++x) {
      EXPECT_EQ(grid[x][0], w - 1 - x) << "width " << w;
      EXPECT_EQ(grid[x][1], 100 + w - 1 - x) << "width " << w;
    }
  }
}

TEST_F(Generator, CenterMapShiftsTheGridByTheTruncatedCentreOfTheTilesPresent) {
  struct Case {
    int x0, x1, y0, y1;
    int ox, oy;
  };
  const Case cases[] = {{2, 7, 3, 6, 5, 5}, {2, 6, 3, 6, 4, 5}, {0, 0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    generator.size = {10, 10};
    Cells block;
    for (int x = c.x0; x <= c.x1; ++x)
      for (int y = c.y0; y <= c.y1; ++y) block.insert({x, y});
    generator.Map() = GridOf(10, 10, block);
    tilemap.ClearAllTiles();
    for (auto [x, y] : block) tilemap.SetTile(Vector3Int(x, y, 0), generator.tile);
    generator.CenterMap();
    Cells shifted;
    for (auto [x, y] : block) shifted.insert({x - c.ox, y - c.oy});
    EXPECT_EQ(Tiles(tilemap), shifted) << "x " << c.x0 << ".." << c.x1;
  }
}

TEST_F(Generator, CenterMapTruncatesANegativeCentreTowardZero) {
  generator.size = {10, 10};
  generator.Map() = GridOf(10, 10, {{9, 0}});
  for (int x = -3; x <= 1; ++x) tilemap.SetTile(Vector3Int(x, 0, 0), generator.tile);  // centre -0.5
  generator.CenterMap();
  EXPECT_EQ(Tiles(tilemap), (Cells{{9, 0}}));  // y centre 0.5 and x centre -0.5 both give 0
}

Cells Transposed(const Cells& cells) {
  Cells out;
  for (auto [x, y] : cells) out.insert({y, x});
  return out;
}

TEST_F(Generator, FillDrawsTheWholeGridOnceEvenWhenItIsNotSquare) {
  for (Vector2Int size : {Vector2Int{10, 10}, Vector2Int{8, 5}, Vector2Int{4, 9}}) {
    generator.size = size;
    generator.fillPercent = 60;
    bool seen[2] = {false, false};
    for (std::uint32_t s = 1; s <= 8; ++s) {
      Random::InitState(s);
      generator.RandomFIll();
      generator.Fill();
      seen[generator.DrawnTransposed()] = true;
      const Cells cells = generator.DrawnTransposed() ? Transposed(Filled(generator.Map())) : Filled(generator.Map());
      const Cells tiles = Tiles(tilemap);
      ASSERT_EQ(tiles.size(), cells.size());
      const auto [dx, dy] =
          std::pair{tiles.begin()->first - cells.begin()->first, tiles.begin()->second - cells.begin()->second};
      Cells moved;
      for (auto [x, y] : cells) moved.insert({x + dx, y + dy});
      EXPECT_EQ(tiles, moved) << size.x << " x " << size.y << ", seed " << s;
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "eight seeds should give both orientations";
  }
}

// The box of the drawn outline has its centre truncated to the origin, whichever way it was drawn.
TEST_F(Generator, FillCentresTheBoxAfterEitherOrientation) {
  generator.fillPercent = 50;
  generator.targetCellCount = 30;
  generator.useRandomSeed = true;
  bool seen[2] = {false, false};
  for (std::uint32_t s = 1; s <= 8; ++s) {
    Random::InitState(s);
    generator.FullGen();
    generator.Fill();
    seen[generator.DrawnTransposed()] = true;
    Cells cells = Filled(generator.Map());
    ASSERT_FALSE(cells.empty()) << "seed " << s;
    if (generator.DrawnTransposed()) cells = Transposed(cells);
    int minX = 99, minY = 99, maxX = -99, maxY = -99;
    for (auto [x, y] : cells) {
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // The grid is drawn from (0, 0), so the centre is positive and truncation is a floor.
    const int ox = (2 * minX + maxX - minX + 1) / 2, oy = (2 * minY + maxY - minY + 1) / 2;
    Cells expected;
    for (auto [x, y] : cells) expected.insert({x - ox, y - oy});
    EXPECT_EQ(Tiles(tilemap), expected) << "seed " << s << (generator.DrawnTransposed() ? ", transposed" : "");
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "eight seeds should give both orientations";
}

TEST_F(Generator, AFailedGenerationLeavesTheTilemapEmpty) {
  tilemap.SetTile(Vector3Int(3, 3, 0), generator.tile);
  generator.fillPercent = 0;  // the lone cross smooths away to nothing, far below the target
  generator.targetCellCount = 30;
  generator.FullGen();
  EXPECT_TRUE(Filled(generator.Map()).empty());
  EXPECT_EQ(generator.Map().size(), 10u);
  EXPECT_EQ(generator.CellSize(), 0);  // the count matches the cleared grid
  generator.Fill();
  EXPECT_EQ(tilemap.TileCount(), 0);
  EXPECT_EQ(tilemap.CellBounds().CellCount(), 0);
}

TEST_F(Generator, FillWithoutATilemapLogsAnErrorAndDrawsNothing) {
  Platform::LogCapture log;
  generator.tilemap = nullptr;
  generator.fillPercent = 50;
  generator.FullGen();
  generator.Fill();
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, Platform::LogLevel::Error);
}

}  // namespace
