#pragma once
#include "platform/component.h"
#include "platform/math.h"

namespace Platform {

// A square grid layout in its object's local frame; cells are cellSize wide.
class Grid : public Component {
 public:
  Vector3 CellSize() const { return cellSize; }
  void SetCellSize(Vector3 size) { cellSize = size; }
  Vector3Int WorldToCell(Vector3 world) const;
  Vector3Int LocalToCell(Vector3 local) const;
  Vector3 CellToLocal(Vector3Int cell) const;
  Vector3 CellToWorld(Vector3Int cell) const;
  Vector3 GetCellCenterWorld(Vector3Int cell) const;

 private:
  Vector3 cellSize{1, 1, 0};
};

}  // namespace Platform
