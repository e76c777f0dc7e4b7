#pragma once

#include <cstdint>
#include <vector>

#include "generator/tiling_solver.h"
#include "generator/tiling_symmetry.h"

namespace Generator {

struct SymmetricTilingCount {
  std::uint64_t Tilings = 0;
  // Tilings that are not turned or mirrored copies of one another.
  std::uint64_t Distinct = 0;
  std::uint64_t Nodes = 0;
  // How many symmetries map the board and its pieces onto themselves (1 to 8).
  int Symmetries = 1;
};

// Counts all tilings of a board, and those distinct under its symmetries. When one piece is
// unlike all others and keeps its set of orientations under every symmetry, it is placed only
// once per class of symmetric placements and each count is weighted by the size of the class:
// the same total, for a fraction of the search.
class SymmetricTilingCounter {
 public:
  SymmetricTilingCounter(const Board& board, const std::vector<Piece>& pieces);

  SymmetricTilingCount Count() const;

 private:
  struct PlacementClass {
    Placement Representative;
    int Size = 0;
  };

  int PickPivot() const;
  std::vector<PlacementClass> PlacementClasses(int piece) const;
  std::vector<BoardMask> PieceCells(const std::vector<Placement>& solution) const;

  TilingSolver solver;
  TilingSymmetry symmetry;
};

}  // namespace Generator
