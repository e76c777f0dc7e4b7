/*
 * Checks a board and its cut. Connected floods from the first cell, so the board needs at least
 * one, and compares the result with the whole board; the other two tally pieces by family and by
 * shape.
 */
#include "generator/pack_rules.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "generator/board_layout.h"

namespace Generator {

bool Connected(const Board& board) {
  const BoardLayout layout(board);
  return layout.Region(BoardMask::Bit(layout.BitOf(board.Cells().front())), layout.Cells()) == layout.Cells();
}

bool Samey(const ShapeCatalogue& catalogue, const std::vector<PlacedShape>& pieces) {
  std::map<std::string, int> perFamily;
  // A third rounded up, but at least 2: 12 pieces allow 4 of one family, 3 pieces allow 2.
  const int allowed = std::max(2, (static_cast<int>(pieces.size()) + 2) / 3);
  for (const PlacedShape& p : pieces)
    if (++perFamily[catalogue.Shapes()[p.Shape].Family] > allowed) return true;
  return false;
}

bool Varied(const ShapeCatalogue& catalogue, const PackTier& tier, const std::vector<PlacedShape>& pieces) {
  std::map<int, int> copies;
  // The increment comes first in the test so that copies fills even without a limit, as the pair
  // count needs its keys. Three orientations of one family make 3 pairs.
  for (const PlacedShape& p : pieces)
    if (++copies[p.Shape] > tier.maxCopies && tier.maxCopies > 0) return false;
  int lookAlikes = 0;
  for (auto a = copies.begin(); a != copies.end(); ++a)
    for (auto b = std::next(a); b != copies.end(); ++b)
      if (catalogue.Shapes()[a->first].Family == catalogue.Shapes()[b->first].Family) ++lookAlikes;
  return lookAlikes >= tier.minLookAlikes;
}

}  // namespace Generator
