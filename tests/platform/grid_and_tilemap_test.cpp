/*
 * Checks the way from a world point to a grid cell and back, and how a tilemap keeps its tiles and
 * bounds. The grid tests run once for each placement in a table, and the same table serves both
 * directions. The tilemap tests change tiles step by step and check the count and the bounds in
 * between. The last test joins the two parts: a map placed under a grid takes its cell centres
 * from that grid.
 */
#include <gtest/gtest.h>

#include "platform/grid.h"
#include "platform/tilemap.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;

// One grid placement, one world point and the cell it must fall in. The scale is for x and y; z
// keeps a scale of 1.
struct CellCase {
  Vector3 gridPosition;
  float gridScale;
  Vector2 cellSize;
  Vector3 world;
  Vector3Int expected;
};

class GridTest : public TestSupport::EngineTest, public testing::WithParamInterface<CellCase> {
 protected:
  Grid& MakeGrid(const CellCase& c) {
    GameObject& object = engine.ActiveScene().CreateObject("Grid");
    object.GetTransform().SetPosition(c.gridPosition);
    object.GetTransform().SetLocalScale({c.gridScale, c.gridScale, 1});
    Grid& grid = object.AddComponent<Grid>();
    // The cell depth is 0 and the expected z cell is 0 throughout, so z cannot be a plain division
    // by the cell size: that would be 0 / 0.
    grid.SetCellSize({c.cellSize.x, c.cellSize.y, 0});
    return grid;
  }
};

TEST_P(GridTest, WorldToCellFloorsTheLocalPointOverTheCellSize) {
  const CellCase& c = GetParam();
  Grid& grid = MakeGrid(c);
  // Position and scale come off first, then the cell size divides. For the grid at (1, 1) with
  // scale 2, the point (4.5, 0.5) gives (1.75, -0.25), which floors to cell (1, -1).
  Vector3Int cell = grid.WorldToCell(c.world);
  EXPECT_EQ(cell.x, c.expected.x);
  EXPECT_EQ(cell.y, c.expected.y);
  EXPECT_EQ(cell.z, c.expected.z);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, GridTest,
    testing::Values(CellCase{{0, 0, 0}, 1, {1, 1}, {0.5f, 0.5f, 0}, {0, 0, 0}},
                    CellCase{{0, 0, 0}, 1, {1, 1}, {2, 3, 0}, {2, 3, 0}},          // an edge belongs to the cell above
                    CellCase{{0, 0, 0}, 1, {1, 1}, {-0.5f, 0.2f, 0}, {-1, 0, 0}},  // floor, not truncation
                    CellCase{{0, 0, 0}, 1, {1, 1}, {-1, -1, 0}, {-1, -1, 0}},
                    CellCase{{0, 0, 0}, 1, {1, 1}, {-1.01f, -2.5f, 0}, {-2, -3, 0}},
                    CellCase{{0, 0, 0}, 1, {0.5f, 0.25f}, {0.74f, -0.3f, 0}, {1, -2, 0}},
                    CellCase{{10, -3, 0}, 1, {1, 1}, {10.5f, -2.5f, 0}, {0, 0, 0}},  // a moved grid
                    CellCase{{10, -3, 0}, 1, {1, 1}, {9.9f, -3.1f, 0}, {-1, -1, 0}},
                    CellCase{{1, 1, 0}, 2, {1, 1}, {4.5f, 0.5f, 0}, {1, -1, 0}}));  // a scaled grid

TEST_P(GridTest, ACellsCentreMapsBackToTheCell) {
  Grid& grid = MakeGrid(GetParam());
  // Negative cells are included since truncation would go wrong there. With the scaled grid, cell
  // (3, -2) has its centre at world (8, -2), and (8 - 1) / 2 = 3.5 floors back to 3.
  for (Vector3Int cell : {Vector3Int(0, 0, 0), Vector3Int(3, -2, 0), Vector3Int(-7, -1, 0)}) {
    Vector3Int back = grid.WorldToCell(grid.GetCellCenterWorld(cell));
    EXPECT_EQ(back.x, cell.x);
    EXPECT_EQ(back.y, cell.y);
  }
}

class TilemapTest : public TestSupport::EngineTest {
 protected:
  Tilemap& map = engine.ActiveScene().CreateObject("Map").AddComponent<Tilemap>();
  // One tile is shared by many cells. Comparing a TilePtr compares the pointer, so GetTile must
  // return this very tile, not an equal one.
  TilePtr tile = std::make_shared<Tile>(Tile{"wall", nullptr, {}});
  static BoundsInt Box(Vector3Int position, Vector3Int size) { return {position, size}; }
};

TEST_F(TilemapTest, SetClearAndGetTiles) {
  EXPECT_EQ(map.CellBounds(), Box({0, 0, 0}, {0, 0, 0}));
  map.SetTile({1, 2, 0}, tile);
  map.SetTile({-3, 0, 0}, tile);
  EXPECT_EQ(map.GetTile({1, 2, 0}), tile);
  EXPECT_TRUE(map.HasTile({-3, 0, 0}));
  EXPECT_EQ(map.GetTile({0, 0, 0}), nullptr);
  EXPECT_EQ(map.TileCount(), 2);

  // Setting a null tile is how one cell is cleared; the count drops with it.
  map.SetTile({1, 2, 0}, nullptr);
  EXPECT_FALSE(map.HasTile({1, 2, 0}));
  EXPECT_EQ(map.TileCount(), 1);

  map.ClearAllTiles();
  EXPECT_EQ(map.TileCount(), 0);
  EXPECT_EQ(map.CellBounds().CellCount(), 0);
}

TEST_F(TilemapTest, BoundsGrowWithTilesAndShrinkOnlyWhenCompressed) {
  map.SetTile({0, 0, 0}, tile);
  EXPECT_EQ(map.CellBounds(), Box({0, 0, 0}, {1, 1, 1}));
  map.SetTile({3, 2, 0}, tile);
  map.SetTile({-2, -1, 0}, tile);
  // The box holds its corner and its size, both ends counted: x from -2 to 3 is 6 cells, y from -1
  // to 2 is 4.
  EXPECT_EQ(map.CellBounds(), Box({-2, -1, 0}, {6, 4, 1}));

  map.SetTile({-2, -1, 0}, nullptr);
  map.SetTile({3, 2, 0}, nullptr);
  EXPECT_EQ(map.CellBounds(), Box({-2, -1, 0}, {6, 4, 1})) << "clearing a tile leaves the bounds";

  map.CompressBounds();
  EXPECT_EQ(map.CellBounds(), Box({0, 0, 0}, {1, 1, 1}));
  EXPECT_TRUE(map.CellBounds().Contains({0, 0, 0}));
  // The far edge is outside: a box at 0 with size 1 holds cell 0 but not cell 1.
  EXPECT_FALSE(map.CellBounds().Contains({1, 0, 0}));

  map.SetTile({0, 0, 0}, nullptr);
  // The bounds have to be compressed after the last tile goes, since clearing a tile alone leaves
  // them.
  map.CompressBounds();
  EXPECT_EQ(map.CellBounds().CellCount(), 0);
  map.SetTile({5, 5, 0}, tile);
  EXPECT_EQ(map.CellBounds(), Box({5, 5, 0}, {1, 1, 1})) << "an empty map starts over at its first tile";
}

TEST_F(TilemapTest, CellCentresFollowTheLayoutGrid) {
  GameObject& gridObject = engine.ActiveScene().CreateObject("Grid");
  gridObject.GetTransform().SetPosition({10, 20, 0});
  gridObject.AddComponent<Grid>().SetCellSize({0.5f, 0.5f, 0});
  map.GetTransform().SetParent(&gridObject.GetTransform(), false);
  EXPECT_EQ(map.LayoutGrid(), gridObject.GetComponent<Grid>());
  // The centre is half a cell past the corner: 10 + 1.5 * 0.5 = 10.75 and 20 - 0.5 * 0.5 = 19.75.
  Vector3 centre = map.CellCenterWorld({1, -1, 0});
  EXPECT_NEAR(centre.x, 10.75f, 1e-5f);
  EXPECT_NEAR(centre.y, 19.75f, 1e-5f);
}

}  // namespace
