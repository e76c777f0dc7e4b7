/*
 * Fills a board with catalogue shapes by depth-first search with backtracking. Tile checks the
 * options and makes a Search for one run, which first tabulates the placements and the region
 * sizes that can be filled. Visit then covers the lowest empty cell and calls itself on the rest,
 * while Hopeless cuts off branches before they are entered. The random draws come from one
 * generator started from the seed, so their order is part of the result: an extra draw anywhere
 * changes the later tiling.
 */
#include "generator/random_tiler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "generator/seeded_random.h"

namespace Generator {

namespace {

// One shape at one position: the mask serves the overlap tests, the piece is what gets reported.
struct Candidate {
  BoardMask Cells;
  PlacedShape Piece;
};

// Hopeless divides by the smallest and largest size, so an empty list has to be stopped here.
void CheckOptions(const ShapeCatalogue& catalogue, const RandomTilingOptions& options) {
  if (options.Sizes.empty()) throw std::invalid_argument("random tiling: no piece sizes given");
  for (int size : options.Sizes) {
    const auto& shapes = catalogue.Shapes();
    if (std::none_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s.Size == size; }))
      throw std::invalid_argument("random tiling: the catalogue has no shapes of size " + std::to_string(size));
  }
  if (options.MinPieces < 0 || options.MaxPieces < 0)
    throw std::invalid_argument("random tiling: piece limits cannot be negative");
  // A maximum of 0 means no limit, so at least 5 with a maximum of 0 is no clash.
  if (options.MaxPieces > 0 && options.MinPieces > options.MaxPieces)
    throw std::invalid_argument("random tiling: at least " + std::to_string(options.MinPieces) +
                                " pieces but at most " + std::to_string(options.MaxPieces));
}

}  // namespace

class RandomTiler::Search {
 public:
  Search(const ShapeCatalogue& catalogue, const Board& board, const RandomTilingOptions& options)
      : layout(board), options(options), random(options.Seed), sizes(options.Sizes) {
    // Hopeless takes the smallest size from the front and the largest from the back. The order
    // must be final before BuildCandidates, which files placements by a size's position in this
    // list.
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    BuildCandidates(catalogue);
    // Region sizes some mix of the allowed sizes adds up to.
    fillable.assign(BoardMask::Bits + 1, false);
    fillable[0] = true;
    // With sizes 3 and 5, 8 is fillable because 8 - 5 = 3 is, while 1, 2, 4 and 7 stay false.
    for (int n = 1; n <= BoardMask::Bits; ++n)
      for (int size : sizes)
        if (size <= n && fillable[n - size]) fillable[n] = true;
  }

  RandomTiling Run() {
    RandomTiling tiling;
    // Cells outside the board count as filled, so a full mask means a finished tiling.
    const BoardMask filled = ~layout.Cells();
    // Passing the whole board as touched checks every region once; later calls look only around
    // the new piece. A board rejected here reports Impossible with 0 nodes.
    if (Hopeless(filled, layout.Cells(), 0)) return tiling;
    const bool found = Visit(filled);
    // Visit returns false both for a dead end and for running out of nodes; the node count tells
    // them apart.
    tiling.Result =
        found ? RandomTiling::Outcome::Found
              : (nodes > options.NodeLimit ? RandomTiling::Outcome::NodeLimit : RandomTiling::Outcome::Impossible);
    if (found) tiling.Pieces = placed;
    tiling.Nodes = nodes;
    return tiling;
  }

 private:
  // Files each placement under the lowest cell it covers. That is enough for Visit: a piece over
  // the lowest empty cell cannot also cover a lower one, as those are filled.
  void BuildCandidates(const ShapeCatalogue& catalogue) {
    bySizeAtBit.assign(BoardMask::Bits, std::vector<std::vector<Candidate>>(sizes.size()));
    const auto& shapes = catalogue.Shapes();
    for (int bit = 0; bit < BoardMask::Bits; ++bit) {
      for (std::size_t s = 0; s < shapes.size(); ++s) {
        const auto size = std::find(sizes.begin(), sizes.end(), shapes[s].Size);
        if (size == sizes.end()) continue;
        const auto anchor = layout.AnchorAtLowest(shapes[s].Cells, bit);
        if (!anchor) continue;
        bySizeAtBit[bit][size - sizes.begin()].push_back(
            Candidate{*layout.Place(shapes[s].Cells, *anchor), PlacedShape{static_cast<int>(s), *anchor}});
      }
    }
  }

  // True when the search must stop: found or out of nodes.
  bool Visit(BoardMask filled) {
    // The count stays above the limit once it has passed it, which is how the callers and Run
    // notice.
    if (++nodes > options.NodeLimit) return false;
    const BoardMask empty = ~filled;
    // A full board with the wrong number of pieces is a dead end, and the search backtracks.
    if (empty.None()) return PieceCountOk(static_cast<int>(placed.size()));
    for (const Candidate* candidate : Order(empty.LowestSetBit(), filled)) {
      const BoardMask next = filled | candidate->Cells;
      if (Hopeless(next, candidate->Cells, static_cast<int>(placed.size()) + 1)) continue;
      placed.push_back(candidate->Piece);
      if (Visit(next)) return true;
      placed.pop_back();
      // Without this check each level would go on trying its remaining candidates after the limit.
      if (nodes > options.NodeLimit) return false;
    }
    return false;
  }

  // Sizes in random order, each size's shapes in random order: every size gets an even chance
  // to come first, however many orientations it has.
  std::vector<const Candidate*> Order(int bit, BoardMask filled) {
    std::vector<int> sizeOrder(sizes.size());
    for (std::size_t i = 0; i < sizeOrder.size(); ++i) sizeOrder[i] = static_cast<int>(i);
    random.Shuffle(sizeOrder);
    std::vector<const Candidate*> order;
    for (int s : sizeOrder) {
      std::vector<const Candidate*> ofSize;
      for (const Candidate& c : bySizeAtBit[bit][s])
        if (!(c.Cells & filled).Any()) ofSize.push_back(&c);
      random.Shuffle(ofSize);
      order.insert(order.end(), ofSize.begin(), ofSize.end());
    }
    return order;
  }

  bool PieceCountOk(int count) const {
    return count >= options.MinPieces && (options.MaxPieces == 0 || count <= options.MaxPieces);
  }

  // Whether no completion is possible: an empty region next to `touched` of a size no mix of
  // sizes makes, or too few or too many cells left for the piece limits.
  bool Hopeless(BoardMask filled, BoardMask touched, int pieces) const {
    const BoardMask empty = ~filled & layout.Cells();
    const int left = empty.Count();
    // Rounded up: 11 cells left and a largest size of 5 need at least 3 more pieces. A smallest
    // size of 2 allows at most 11 / 2 = 5.
    const int fewest = pieces + (left + sizes.back() - 1) / sizes.back();
    const int most = pieces + left / sizes.front();
    if (options.MaxPieces > 0 && fewest > options.MaxPieces) return true;
    if (most < options.MinPieces) return true;
    // Only regions beside the new piece can have changed, so the others keep their earlier
    // verdict.
    BoardMask border = (layout.Neighbours(touched) | touched) & empty;
    while (border.Any()) {
      const BoardMask region = layout.Region(border.LowestSetBitMask(), empty);
      if (!fillable[region.Count()]) return true;
      // Removes the whole region, so one that meets the piece in several places is measured once.
      border &= ~region;
    }
    return false;
  }

  BoardLayout layout;
  // A reference, so the options must outlive the Search.
  const RandomTilingOptions& options;
  SeededRandom random;
  std::vector<int> sizes;
  std::vector<std::vector<std::vector<Candidate>>> bySizeAtBit;
  std::vector<bool> fillable;
  std::vector<PlacedShape> placed;
  std::uint64_t nodes = 0;
};

RandomTiler::RandomTiler(const ShapeCatalogue& catalogue) : catalogue(catalogue) {}

RandomTiling RandomTiler::Tile(const Board& board, const RandomTilingOptions& options) const {
  CheckOptions(catalogue, options);
  return Search(catalogue, board, options).Run();
}

}  // namespace Generator
