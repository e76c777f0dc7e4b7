/*
 * Stores tiles by cell and draws those with a sprite as quads, spaced by the cell size of the
 * nearest grid, or 1 by 1 without one. SetTile widens the bounds as it goes; erasing leaves them
 * alone, so they may be larger than the tiles present until CompressBounds or ClearAllTiles.
 */
#include "platform/tilemap.h"

#include "platform/game_object.h"
#include "platform/grid.h"

namespace Platform {

void Tilemap::SetTile(Vector3Int cell, TilePtr tile) {
  if (!tile) {
    tiles.erase(cell);
    return;
  }
  tiles[cell] = std::move(tile);
  // Empty bounds are replaced, not joined, or a first tile at (5, 5, 0) would stretch them from
  // the origin.
  if (bounds.CellCount() == 0) {
    bounds = {cell, Vector3Int(1)};
    return;
  }
  Vector3Int lo = glm::min(bounds.position, cell);
  // The upper corner is exclusive: cells (0, 0, 0) and (3, 0, 0) give hi (4, 1, 1) and size (4, 1,
  // 1).
  Vector3Int hi = glm::max(bounds.Max(), cell + Vector3Int(1));
  bounds = {lo, hi - lo};
}

TilePtr Tilemap::GetTile(Vector3Int cell) const {
  auto it = tiles.find(cell);
  return it == tiles.end() ? nullptr : it->second;
}

void Tilemap::ClearAllTiles() {
  tiles.clear();
  bounds = {};
}

void Tilemap::CompressBounds() {
  if (tiles.empty()) {
    bounds = {};
    return;
  }
  Vector3Int lo(INT32_MAX), hi(INT32_MIN);
  for (const auto& [cell, tile] : tiles) {
    lo = glm::min(lo, cell);
    hi = glm::max(hi, cell);
  }
  bounds = {lo, hi - lo + Vector3Int(1)};
}

Grid* Tilemap::LayoutGrid() const {
  // The walk starts at this object, so a grid beside the tilemap wins over one further up.
  for (Transform* t = &GetTransform(); t; t = t->Parent())
    if (Grid* grid = t->GetGameObject().GetComponent<Grid>()) return grid;
  return nullptr;
}

Vector3 Tilemap::CellCenterWorld(Vector3Int cell) const {
  Grid* grid = LayoutGrid();
  Vector3 size = grid ? grid->CellSize() : Vector3(1, 1, 0);
  // Half a cell past the cell's corner: x 2 at width 1 gives 2.5. The cell's z is not used.
  Vector3 local(cell.x * size.x + size.x * 0.5f, cell.y * size.y + size.y * 0.5f, 0);
  return GetTransform().TransformPoint(local);
}

std::string Tilemap::Describe() const { return "tiles=" + std::to_string(tiles.size()); }

void Tilemap::CollectDraw(std::vector<DrawItem>& out) const {
  Grid* grid = LayoutGrid();
  Vector3 size = grid ? grid->CellSize() : Vector3(1, 1, 0);
  // The map's matrix is affine: a cell's corners are its origin plus steps along the two axes.
  const Matrix4& toWorld = GetTransform().LocalToWorldMatrix();
  Vector2 origin(toWorld[3]), stepX = Vector2(toWorld[0]) * size.x, stepY = Vector2(toWorld[1]) * size.y;
  for (const auto& [cell, tile] : tiles) {
    if (!tile || !tile->sprite) continue;
    DrawItem& item = out.emplace_back(DrawKind::Tile);
    item.sprite = tile->sprite.get();
    item.color = {tile->color.r * color.r, tile->color.g * color.g, tile->color.b * color.b, tile->color.a * color.a};
    item.sortingOrder = sortingOrder;
    Vector2 lo = origin + stepX * static_cast<float>(cell.x) + stepY * static_cast<float>(cell.y);
    item.corners[0] = lo;
    item.corners[1] = lo + stepX;
    item.corners[2] = lo + stepX + stepY;
    item.corners[3] = lo + stepY;
  }
}

}  // namespace Platform
