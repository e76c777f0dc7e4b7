#pragma once

#include <cstdint>
#include <vector>

#include "generator/board.h"
#include "generator/board_layout.h"
#include "generator/shape_catalogue.h"

namespace Generator {

struct RandomTilingOptions {
  // Allowed piece sizes, e.g. {2, 3, 4} or {5}.
  std::vector<int> Sizes;
  // 0 leaves the number of pieces open at that end.
  int MinPieces = 0;
  int MaxPieces = 0;
  std::uint32_t Seed = 0;
  // The search gives up after this many nodes, so a hopeless board fails fast.
  std::uint64_t NodeLimit = 200000;
};

// A catalogue shape, its cells moved by Anchor.
struct PlacedShape {
  int Shape = 0;
  Cell Anchor;

  friend bool operator==(const PlacedShape&, const PlacedShape&) = default;
};

struct RandomTiling {
  enum class Outcome { Found, Impossible, NodeLimit };

  Outcome Result = Outcome::Impossible;
  // In the order they were placed: the lowest empty cell first.
  std::vector<PlacedShape> Pieces;
  std::uint64_t Nodes = 0;
};

// Cuts a board into random fixed polyominoes from the catalogue: a backtracking search that
// always covers the lowest empty cell, tries sizes and shapes in a seeded random order and
// drops placements that leave an empty region no mix of allowed sizes can fill.
class RandomTiler {
 public:
  explicit RandomTiler(const ShapeCatalogue& catalogue);

  // Throws std::invalid_argument for sizes the catalogue lacks or piece limits that clash.
  RandomTiling Tile(const Board& board, const RandomTilingOptions& options) const;

 private:
  class Search;

  ShapeCatalogue catalogue;
};

}  // namespace Generator
