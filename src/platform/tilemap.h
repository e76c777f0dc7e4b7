#pragma once
#include <cstdint>
#include <map>

#include "platform/bounds.h"
#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/sprite.h"

namespace Platform {

class Grid;

struct Vector3IntLess {
  bool operator()(const Vector3Int& a, const Vector3Int& b) const {
    if (a.z != b.z) return a.z < b.z;
    if (a.y != b.y) return a.y < b.y;
    return a.x < b.x;
  }
};

// Tiles on the cells of the grid its object lies under. The bounds grow as tiles are set and
// shrink to the tiles present only when CompressBounds is called.
class Tilemap : public Component, public IDrawable {
 public:
  void SetTile(Vector3Int cell, TilePtr tile);
  TilePtr GetTile(Vector3Int cell) const;
  bool HasTile(Vector3Int cell) const { return tiles.count(cell) > 0; }
  void ClearAllTiles();
  void CompressBounds();
  BoundsInt CellBounds() const { return bounds; }
  int TileCount() const { return static_cast<int>(tiles.size()); }
  const std::map<Vector3Int, TilePtr, Vector3IntLess>& Tiles() const { return tiles; }

  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int value) { sortingOrder = value; }
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }

  // The grid this tilemap draws on (its object's nearest ancestor grid).
  Grid* LayoutGrid() const;
  Vector3 CellCenterWorld(Vector3Int cell) const;

  std::string Describe() const override;
  DrawOrder Order() const override { return {DrawSpace::World, sortingOrder}; }
  void CollectDraw(std::vector<DrawItem>& out) const override;

 private:
  std::map<Vector3Int, TilePtr, Vector3IntLess> tiles;
  BoundsInt bounds;
  int sortingOrder = 0;
  Color color;
};

}  // namespace Platform
