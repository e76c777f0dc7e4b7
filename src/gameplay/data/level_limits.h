#pragma once
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/bounds.h"

namespace Gameplay::Data {

// Every real level lies far inside these; past them the arithmetic on cells and positions would
// overflow, so both level readers refuse such a file.
constexpr double MaxCoordinate = 1 << 20;
constexpr std::int64_t MaxCells = 1 << 20;

inline bool WithinLimits(double v) { return std::isfinite(v) && std::fabs(v) <= MaxCoordinate; }

// What is wrong with a level's box and the length of its tile list; empty when nothing is.
inline std::string BoundsProblem(const Platform::BoundsInt& bounds, std::size_t tiles) {
  const auto& size = bounds.size;
  if (size.x < 0 || size.y < 0 || size.z < 0) return "\"MapBounds\" size must not be negative";
  const std::int64_t cells = static_cast<std::int64_t>(size.x) * size.y * size.z;  // each at most 2^20
  if (cells > MaxCells)
    return "\"MapBounds\" covers " + std::to_string(cells) + " cells, more than " + std::to_string(MaxCells);
  if (static_cast<std::int64_t>(tiles) != cells)
    return "\"TilemapData\" has " + std::to_string(tiles) + " entries but \"MapBounds\" covers " +
           std::to_string(cells) + " cells";
  return {};
}

}  // namespace Gameplay::Data
