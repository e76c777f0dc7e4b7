#include "platform/grid.h"

#include <cmath>

#include "platform/game_object.h"

namespace Platform {

Vector3Int Grid::LocalToCell(Vector3 local) const {
  auto axis = [](float v, float size) { return static_cast<int>(std::floor(size != 0 ? v / size : 0.0f)); };
  // z is a layer index, not a cell: only x and y are measured in cells.
  return {axis(local.x, cellSize.x), axis(local.y, cellSize.y), static_cast<int>(std::floor(local.z))};
}

Vector3Int Grid::WorldToCell(Vector3 world) const {
  Vector3 local = GetTransform().InverseTransformPoint(world);
  // Guard against a marker that sits a hair below a cell edge after a chain of transforms.
  local.x = std::round(local.x * 1e4f) / 1e4f;
  local.y = std::round(local.y * 1e4f) / 1e4f;
  local.z = std::round(local.z * 1e4f) / 1e4f;
  return LocalToCell(local);
}

Vector3 Grid::CellToLocal(Vector3Int cell) const {
  return {cell.x * cellSize.x, cell.y * cellSize.y, static_cast<float>(cell.z)};
}

Vector3 Grid::CellToWorld(Vector3Int cell) const { return GetTransform().TransformPoint(CellToLocal(cell)); }

Vector3 Grid::GetCellCenterWorld(Vector3Int cell) const {
  Vector3 local = CellToLocal(cell) + Vector3(cellSize.x * 0.5f, cellSize.y * 0.5f, 0);
  return GetTransform().TransformPoint(local);
}

}  // namespace Platform
