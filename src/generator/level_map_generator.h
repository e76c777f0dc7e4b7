#pragma once
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/sprite.h"

namespace Platform {
class Tilemap;
}

namespace Misc {

// Authoring tool: grows a random board outline by a cellular automaton from noise around a
// fixed centre cross, sometimes mirrored or with a few inner cells poked out, and draws it on a
// tilemap centred on the origin.
class LevelMapGenerator : public Platform::Component {
 public:
  using Grid = std::vector<std::vector<int>>;  // [x][y], 1 = filled

  // Map Settings
  Platform::Tilemap* tilemap = nullptr;
  Platform::TilePtr tile;
  Platform::Vector2Int size{10, 10};
  bool useRandomSeed = false;
  int seed = 0;
  int smoothIterations = 2;  // 1 to 5
  // Target Values
  int fillPercent = 0;       // 0 to 100
  int targetCellCount = 30;  // 10 to 100
  int pokeChance = 0;        // 0 to 100

  static constexpr int MaxAttempts = 100;

  // The generator that orders the inner cells to poke; clock-seeded unless a tool that must
  // repeat itself supplies its own.
  std::function<Platform::RandomGenerator()> makePokeRandom = [] { return Platform::RandomGenerator(); };

  void FullGen();
  void RandomFIll();
  void Smooth();
  void Fill();
  void CenterMap();

  static void FlipArray(Grid& inputArray);
  // An attempt is kept when the count after the holes lands within 2 of the target.
  static bool AttemptAccepted(int cellSize, int targetCellCount, int holes) {
    return cellSize - targetCellCount - holes <= 2 && cellSize - targetCellCount - holes >= -2;
  }

  const Grid& Map() const { return map; }
  // Whether the last Fill drew the grid transposed (x and y swapped).
  bool DrawnTransposed() const { return drawnTransposed; }
  Grid& Map() { return map; }
  int CellSize() const { return cellSize; }

  std::string Describe() const override;

 private:
  int GetNeighbourCount(int gridX, int gridY) const;
  std::vector<Platform::Vector2Int> GetCellsToPoke() const;
  void PokeHoles(int count);
  int Width() const { return static_cast<int>(map.size()); }
  int Height() const { return map.empty() ? 0 : static_cast<int>(map.front().size()); }
  void SetCell(int x, int y, int value);
  // The grid as the last Fill oriented it: transposed in half of the fills.
  int DrawnWidth() const { return drawnTransposed ? Height() : Width(); }
  int DrawnHeight() const { return drawnTransposed ? Width() : Height(); }
  int DrawnCell(int x, int y) const { return drawnTransposed ? map[y][x] : map[x][y]; }

  Grid map;
  int cellSize = 0;
  bool drawnTransposed = false;

  friend class LevelMapGeneratorProbe;
};

}  // namespace Misc
