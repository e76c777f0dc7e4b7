#pragma once
#include "platform/math.h"

namespace Platform {

// Axis-aligned box in world units.
struct Bounds {
  Vector3 min{0};
  Vector3 max{0};
  Vector3 Center() const { return (min + max) * 0.5f; }
  Vector3 Size() const { return max - min; }
  bool Contains2D(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  void Encapsulate(Vector3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

// Box of integer cells: position .. position + size - 1 on each axis.
struct BoundsInt {
  Vector3Int position{0};
  Vector3Int size{0};
  bool operator==(const BoundsInt&) const = default;
  int CellCount() const { return size.x * size.y * size.z; }
  Vector3Int Max() const { return position + size; }  // exclusive
  bool Contains(Vector3Int c) const {
    return c.x >= position.x && c.y >= position.y && c.z >= position.z && c.x < position.x + size.x &&
           c.y < position.y + size.y && c.z < position.z + size.z;
  }
};

}  // namespace Platform
