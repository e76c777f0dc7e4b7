/*
 * Finds which of the board's symmetries also keep the pieces, and uses them to reduce a tiling to
 * one form shared by its turned and mirrored copies. The constructor fixes the list of symmetries;
 * Canonical maps the tiling through them with Map, cell by cell, and picks the smallest result.
 */
#include "generator/tiling_symmetry.h"

#include <algorithm>

namespace Generator {

namespace {

// Each piece's orientations as a sorted set; the list of them sorted too.
std::vector<std::vector<Polyomino>> PieceSets(const std::vector<Piece>& pieces, int symmetry) {
  std::vector<std::vector<Polyomino>> sets;
  for (const Piece& piece : pieces) {
    std::vector<Polyomino> set;
    for (const Polyomino& o : piece.Orientations) set.push_back(o.Transformed(symmetry));
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    sets.push_back(std::move(set));
  }
  std::sort(sets.begin(), sets.end());
  return sets;
}

}  // namespace

TilingSymmetry::TilingSymmetry(const Board& board, const std::vector<Piece>& pieces) : layout(board) {
  const auto unchanged = PieceSets(pieces, 0);
  // Comparing whole sorted lists lets a symmetry exchange pieces: a mirrored pair that turns into
  // each other still counts as unchanged.
  for (int s : board.Symmetries())
    if (PieceSets(pieces, s) == unchanged) symmetries.push_back(s);
}

BoardMask TilingSymmetry::Map(BoardMask cells, int symmetry) const {
  BoardMask image;
  for (BoardMask rest = cells; rest.Any(); rest = rest.WithoutLowestSetBit()) {
    const Cell from = layout.CellOf(rest.LowestSetBit());
    image |= BoardMask::Bit(layout.BitOf(layout.Source().MapCell(from, symmetry)));
  }
  return image;
}

std::vector<BoardMask> TilingSymmetry::Canonical(std::vector<BoardMask> pieceCells) const {
  // Sorting drops the piece order, so tilings compare by their areas alone; images are sorted
  // again because mapping can change the order of the masks.
  std::sort(pieceCells.begin(), pieceCells.end());
  std::vector<BoardMask> best = pieceCells;
  for (int s : symmetries) {
    if (s == 0) continue;
    std::vector<BoardMask> image;
    image.reserve(pieceCells.size());
    for (const BoardMask& cells : pieceCells) image.push_back(Map(cells, s));
    std::sort(image.begin(), image.end());
    best = std::min(best, image);
  }
  return best;
}

}  // namespace Generator
