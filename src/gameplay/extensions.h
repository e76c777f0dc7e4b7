/*
 * Stateless helpers that convert between vector types by dropping, zeroing or truncating
 * components, or offset a cell.
 */
#pragma once
#include <optional>

#include "platform/math.h"

namespace Misc {

// Conversions between the grid's vector types.
class Extensions {
 public:
  static Platform::Vector2Int ToVector2Int(Platform::Vector3Int v) { return {v.x, v.y}; }
  // Each component cut toward zero.
  static Platform::Vector2Int ToVector2Int(Platform::Vector3 v) {
    // Both -0.5 and 0.5 become 0, so this is not a floor to a grid cell.
    return {static_cast<int>(v.x), static_cast<int>(v.y)};
  }
  static Platform::Vector3Int ToVector3Int(Platform::Vector2Int v) { return {v.x, v.y, 0}; }
  static Platform::Vector3Int ToVector3Int(Platform::Vector3 v) {
    return {static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.z)};
  }
  // The arguments are offsets, not new values: (1, 2, 3) with y = 5 gives (1, 7, 3).
  static Platform::Vector3Int Modified(Platform::Vector3Int v, std::optional<int> x = std::nullopt,
                                       std::optional<int> y = std::nullopt, std::optional<int> z = std::nullopt) {
    return {v.x + x.value_or(0), v.y + y.value_or(0), v.z + z.value_or(0)};
  }
};

}  // namespace Misc
