#pragma once
#include <vector>

#include "generator/board.h"
#include "generator/level_pack_builder.h"
#include "generator/random_tiler.h"
#include "generator/shape_catalogue.h"

namespace Generator {

// The rules a board and its pieces meet to join the pack; the daily level meets them too.
bool Connected(const Board& board);
// More than a third of the pieces (and more than two) from one family makes a dull tray.
bool Samey(const ShapeCatalogue& catalogue, const std::vector<PlacedShape>& pieces);
// At most maxCopies of one shape, at least minLookAlikes pairs of one family's orientations.
bool Varied(const ShapeCatalogue& catalogue, const PackTier& tier, const std::vector<PlacedShape>& pieces);

}  // namespace Generator
