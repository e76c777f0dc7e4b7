/*
 * Counts tilings by running the solver once per class of symmetric pivot placements, or once over
 * everything when no piece qualifies as pivot. Count picks the pivot, fixes each class's
 * representative in turn, and adds the solver's tilings multiplied by the class size. The
 * solutions themselves are reduced to a canonical form and gathered in a set, whose size is the
 * distinct count.
 */
#include "generator/symmetric_tiling_counter.h"

#include <algorithm>
#include <set>

namespace Generator {

SymmetricTilingCounter::SymmetricTilingCounter(const Board& board, const std::vector<Piece>& pieces)
    : solver(board, pieces), symmetry(board, pieces) {}

// Scans the placements and keeps the first of each class, marking all its images as seen. A
// one-cell piece on a full 3 by 3 board with all 8 symmetries gives three classes, of 4 corners, 4
// edges and 1 centre.
std::vector<SymmetricTilingCounter::PlacementClass> SymmetricTilingCounter::PlacementClasses(int piece) const {
  const BoardLayout& layout = symmetry.Layout();
  const Board& board = layout.Source();
  std::vector<PlacementClass> classes;
  std::set<BoardMask> seen;
  const auto& orientations = solver.Pieces()[piece].Orientations;
  for (int o = 0; o < static_cast<int>(orientations.size()); ++o) {
    for (int y = board.Min().Y; y < board.Min().Y + board.Height(); ++y) {
      for (int x = board.Min().X; x < board.Min().X + board.Width(); ++x) {
        const auto cells = layout.Place(orientations[o], Cell{x, y});
        if (!cells || seen.count(*cells)) continue;
        std::set<BoardMask> images;
        for (int s : symmetry.Symmetries()) images.insert(symmetry.Map(*cells, s));
        seen.insert(images.begin(), images.end());
        classes.push_back(PlacementClass{Placement{piece, o, Cell{x, y}}, static_cast<int>(images.size())});
      }
    }
  }
  return classes;
}

// A piece that no other piece can stand in for and whose orientations every symmetry keeps;
// the one with the fewest classes of placements, or -1.
int SymmetricTilingCounter::PickPivot() const {
  if (symmetry.Symmetries().size() < 2) return -1;
  const auto& pieces = solver.Pieces();
  int best = -1;
  std::size_t bestClasses = 0;
  for (int p = 0; p < static_cast<int>(pieces.size()); ++p) {
    // The pieces together may keep a symmetry that swaps two of them, such as a mirrored pair. The
    // pivot must keep it alone, or an image of its placement would belong to another piece and the
    // weights would be wrong.
    const TilingSymmetry alone(symmetry.Layout().Source(), {pieces[p]});
    bool unique = true;
    for (int q = 0; q < static_cast<int>(pieces.size()); ++q) {
      if (q == p) continue;
      auto a = pieces[p].Orientations, b = pieces[q].Orientations;
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      if (a == b) unique = false;
    }
    if (!unique || alone.Symmetries() != symmetry.Symmetries()) continue;
    const std::size_t classes = PlacementClasses(p).size();
    if (best < 0 || classes < bestClasses) {
      best = p;
      bestClasses = classes;
    }
  }
  return best;
}

std::vector<BoardMask> SymmetricTilingCounter::PieceCells(const std::vector<Placement>& solution) const {
  std::vector<BoardMask> cells;
  for (const Placement& p : solution) {
    const auto& shape = solver.Pieces()[p.Piece].Orientations[p.Orientation];
    cells.push_back(*symmetry.Layout().Place(shape, p.Anchor));
  }
  return cells;
}

SymmetricTilingCount SymmetricTilingCounter::Count() const {
  SymmetricTilingCount result;
  result.Symmetries = static_cast<int>(symmetry.Symmetries().size());
  std::set<std::vector<BoardMask>> classes;
  // Nodes stay unweighted, as they measure the search actually done. One representative per class
  // is enough for the distinct set, since a tiling has an image with the pivot on a
  // representative.
  auto add = [&](const TilingCount& count, std::uint64_t weight) {
    result.Tilings += count.Tilings * weight;
    result.Nodes += count.Nodes;
    for (const auto& solution : count.Solutions) classes.insert(symmetry.Canonical(PieceCells(solution)));
  };
  const int pivot = PickPivot();
  if (pivot < 0) {
    add(solver.Count(TilingQuery{.KeepSolutions = true}), 1);
  } else {
    for (const PlacementClass& c : PlacementClasses(pivot))
      add(solver.Count(TilingQuery{.KeepSolutions = true, .Fixed = {c.Representative}}), c.Size);
  }
  result.Distinct = classes.size();
  return result;
}

}  // namespace Generator
