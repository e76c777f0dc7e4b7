/*
 * Grows a random grid and draws it on a tilemap. FullGen repeats noise and smoothing until the
 * filled count is acceptable, then may mirror the grid and poke holes. Fill copies the finished
 * grid to the tilemap, upright or transposed, and ends with CenterMap, which redraws it about the
 * origin. RandomFIll and Smooth both recount cellSize, because FullGen judges each attempt by it.
 */
#include "generator/level_map_generator.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/tilemap.h"

namespace Misc {
using Platform::Random;
using Platform::Vector2Int;
using Platform::Vector3Int;

// Cells off the grid count as empty. A corner therefore has at most 3 filled neighbours, so Smooth
// always clears it, while an edge cell can reach 5 and stay.
int LevelMapGenerator::GetNeighbourCount(int gridX, int gridY) const {
  int count = 0;
  for (int x = gridX - 1; x <= gridX + 1; ++x)
    for (int y = gridY - 1; y <= gridY + 1; ++y) {
      if (x == gridX && y == gridY) continue;
      if (x < 0 || y < 0 || x >= Width() || y >= Height()) continue;
      count += map[x][y];
    }
  return count;
}

void LevelMapGenerator::SetCell(int x, int y, int value) {
  // The centre cross of a grid narrower than 3 cells reaches past its edge.
  if (x >= 0 && y >= 0 && x < Width() && y < Height()) map[x][y] = value;
}

void LevelMapGenerator::RandomFIll() {
  if (useRandomSeed) seed = Random::Range(-10000, 10000);
  // The noise has its own generator, so a given seed repeats it whatever was drawn elsewhere.
  // Smooth still draws from the shared source.
  Platform::RandomGenerator noise(static_cast<std::uint32_t>(seed));
  const int w = std::max(0, size.x), h = std::max(0, size.y);
  map.assign(w, std::vector<int>(h, 0));
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) map[x][y] = noise.Range(0, 100) < fillPercent ? 1 : 0;
  const int cx = w / 2, cy = h / 2;
  // Written after the noise, so the cross is filled even at a fillPercent of 0.
  for (auto [dx, dy] : {std::pair{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}}) SetCell(cx + dx, cy + dy, 1);
  // Without a smoothing pass the count would be a stale one from an earlier grid.
  cellSize = 0;
  for (const auto& column : map) cellSize += static_cast<int>(std::count(column.begin(), column.end(), 1));
}

void LevelMapGenerator::Smooth() {
  cellSize = 0;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y) {
      // The grid changes in place: cells with a lower x, or the same x and a lower y, already hold
      // their new values when counted. The random draw is made only for cells with 4 or more
      // neighbours.
      if (GetNeighbourCount(x, y) < 4 || Random::Range(0, 100) > 96) {
        map[x][y] = 0;
      } else {
        map[x][y] = 1;
        ++cellSize;
      }
    }
}

void LevelMapGenerator::FullGen() {
  const int a = Random::Range(0, 100);
  const int b = Random::Range(1, 4);
  const bool poke = a < pokeChance;
  // Holes are settled before the loop so that attempts can aim for the extra cells: with a target
  // of 30 and 3 holes, 31 to 35 filled cells are accepted.
  const int p = poke ? b : 0;
  bool accepted = false;
  for (int attempt = 0; attempt < MaxAttempts && !accepted; ++attempt) {
    RandomFIll();
    for (int i = 0; i < smoothIterations; ++i) Smooth();
    accepted = AttemptAccepted(cellSize, targetCellCount, p);
  }
  if (!accepted) {
    // A failed run leaves an empty grid, so a later Fill shows no cells rather than a board of the
    // wrong size.
    for (auto& column : map) std::fill(column.begin(), column.end(), 0);
    cellSize = 0;
    return;
  }
  if (Random::Range(0, 100) < 50) FlipArray(map);
  if (poke) PokeHoles(b);
}

void LevelMapGenerator::PokeHoles(int count) {
  // Gathered before the first hole is made, so one hole does not rule out its neighbours and two
  // may touch. With fewer candidates than count, fewer holes are made.
  std::vector<Vector2Int> candidates = GetCellsToPoke();
  Platform::RandomGenerator order = makePokeRandom();
  std::vector<std::pair<int, Vector2Int>> keyed;
  keyed.reserve(candidates.size());
  for (const Vector2Int& cell : candidates) keyed.push_back({order.Range(0, std::numeric_limits<int>::max()), cell});
  // The lowest keys in turn, the earlier of equal ones first, as a stable sort would list them: a
  // few of many, so picked one by one, with far less code than std::stable_sort. A key drawn is
  // below the largest int, which marks one taken.
  const int taken = std::min<int>(count, static_cast<int>(keyed.size()));
  for (int i = 0; i < taken; ++i) {
    std::size_t lowest = 0;
    for (std::size_t j = 1; j < keyed.size(); ++j)
      if (keyed[j].first < keyed[lowest].first) lowest = j;
    keyed[lowest].first = std::numeric_limits<int>::max();
    map[keyed[lowest].second.x][keyed[lowest].second.y] = 0;
    --cellSize;
  }
}

std::vector<Vector2Int> LevelMapGenerator::GetCellsToPoke() const {
  std::vector<Vector2Int> cells;
  for (int x = 0; x < Width(); ++x)
    for (int y = 0; y < Height(); ++y)
      if (GetNeighbourCount(x, y) == 8) cells.push_back({x, y});
  return cells;
}

void LevelMapGenerator::FlipArray(Grid& inputArray) {
  // Whole columns are swapped: of 5, columns 0 and 4 then 1 and 3 change places, and column 2
  // stays.
  const int w = static_cast<int>(inputArray.size());
  for (int x = 0; x < w / 2; ++x) std::swap(inputArray[x], inputArray[w - 1 - x]);
}

void LevelMapGenerator::Fill() {
  if (!tilemap) {
    Platform::Log::Error("LevelMapGenerator: no tilemap to fill");
    return;
  }
  tilemap->ClearAllTiles();
  tilemap->CompressBounds();
  drawnTransposed = Random::Range(0, 100) > 49;
  // The box is measured on the drawing CenterMap makes, so both read the grid the same way.
  for (int x = 0; x < DrawnWidth(); ++x)
    for (int y = 0; y < DrawnHeight(); ++y)
      tilemap->SetTile(Vector3Int(x, y, 0), DrawnCell(x, y) == 1 ? tile : nullptr);
  CenterMap();
}

void LevelMapGenerator::CenterMap() {
  if (!tilemap) {
    Platform::Log::Error("LevelMapGenerator: no tilemap to centre");
    return;
  }
  // Relies on the uncentred drawing Fill has just made, and must read the bounds before clearing
  // it. Tiles at x 1 to 8 have position 1 and size 8, so the offset is 5 and they move to -4 to 3.
  // The cast drops the half that an odd size gives.
  tilemap->CompressBounds();
  const Platform::BoundsInt bounds = tilemap->CellBounds();
  const float centreX = static_cast<float>(bounds.position.x) + static_cast<float>(bounds.size.x) / 2.0f;
  const float centreY = static_cast<float>(bounds.position.y) + static_cast<float>(bounds.size.y) / 2.0f;
  const int ox = static_cast<int>(centreX), oy = static_cast<int>(centreY);
  tilemap->ClearAllTiles();
  for (int x = 0; x < DrawnWidth(); ++x)
    for (int y = 0; y < DrawnHeight(); ++y)
      tilemap->SetTile(Vector3Int(x - ox, y - oy, 0), DrawnCell(x, y) == 1 ? tile : nullptr);
}

std::string LevelMapGenerator::Describe() const {
  return "seed " + std::to_string(seed) + ", " + std::to_string(cellSize) + " cells";
}

}  // namespace Misc
