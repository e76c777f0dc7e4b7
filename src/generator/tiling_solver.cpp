/*
 * Finds tilings by listing the placements of each kind of piece once, then running a depth-first
 * search over those lists. The constructor groups interchangeable pieces into kinds and builds the
 * candidates and one set of search tables, 64-bit or 128-bit; Count leaves them unchanged, so it
 * can be called again with different queries. Count turns the fixed placements into filled cells,
 * rejects hopeless cases by cell totals and region sizes, and searches the rest. The search deals
 * in kinds and candidate indices, which Assign turns back into pieces and their own orientations.
 */
#include "generator/tiling_solver.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "generator/tiling_search.h"

namespace Generator {

namespace {

// Makes orientation lists comparable: order and repeats in a piece's list do not affect its kind.
std::vector<Polyomino> SortedSet(std::vector<Polyomino> shapes) {
  std::sort(shapes.begin(), shapes.end());
  shapes.erase(std::unique(shapes.begin(), shapes.end()), shapes.end());
  return shapes;
}

std::string Describe(const Placement& p) {
  return "piece " + std::to_string(p.Piece) + " (orientation " + std::to_string(p.Orientation) + " at " +
         std::to_string(p.Anchor.X) + ", " + std::to_string(p.Anchor.Y) + ")";
}

template <class Mask, class OnTiling>
TilingCount RunSearch(const Detail::SearchTables<Mask>& tables, const std::vector<bool>& fillableSize,
                      std::vector<int> remaining, BoardMask filled, std::uint64_t stopAfter, OnTiling& onTiling) {
  Detail::TilingSearch<Mask, OnTiling> search(tables, fillableSize, std::move(remaining), stopAfter, onTiling);
  search.Run(MaskOps::Narrow<Mask>(filled));
  TilingCount count;
  count.Tilings = search.Tilings();
  count.Nodes = search.Nodes();
  count.Stopped = search.Stopped();
  return count;
}

}  // namespace

TilingSolver::TilingSolver(const Board& board, std::vector<Piece> input) : layout(board), pieces(std::move(input)) {
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].Orientations.empty())
      throw std::invalid_argument("piece " + std::to_string(i) + " has no orientations");
  // Kinds come first: the candidates are built from them, and the pocket rule needs fillableSize.
  // The check above lets BuildKinds read the first orientation of each piece.
  BuildKinds();
  BuildCandidates();
}

void TilingSolver::BuildKinds() {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::vector<Polyomino> key = SortedSet(pieces[i].Orientations);
    auto found = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.Orientations == key; });
    if (found == kinds.end()) {
      const int size = key.front().Size();
      kinds.push_back(Kind{std::move(key), {}, size});
      found = kinds.end() - 1;
    }
    found->Pieces.push_back(static_cast<int>(i));
    kindOfPiece.push_back(static_cast<int>(found - kinds.begin()));
  }
  // Sums of piece sizes that some subset of the pieces reaches.
  fillableSize.assign(BoardMask::Bits + 1, false);
  fillableSize[0] = true;
  for (const Piece& piece : pieces) {
    const int size = piece.Orientations.front().Size();
    // Runs downwards so a piece counts once: for a single piece of size 2, going up would reach 2
    // and then 4 with the same piece.
    for (int n = BoardMask::Bits; n >= size; --n)
      if (fillableSize[n - size]) fillableSize[n] = true;
  }
}

void TilingSolver::BuildCandidates() {
  std::vector<int> candidateKind;
  for (int bit = 0; bit < BoardMask::Bits; ++bit) {
    // Orientations of one kind stay together for each bit, because SearchTables opens one range
    // per kind and expects its entries in a row. A candidate has the same index in all three
    // lists.
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
      const auto& orientations = kinds[kind].Orientations;
      for (std::size_t o = 0; o < orientations.size(); ++o) {
        const auto anchor = layout.AnchorAtLowest(orientations[o], bit);
        if (!anchor) continue;
        candidateMasks.push_back(*layout.Place(orientations[o], *anchor));
        candidateInfo.push_back(CandidateInfo{static_cast<int>(kind), static_cast<int>(o), *anchor});
        candidateKind.push_back(static_cast<int>(kind));
      }
    }
  }
  if (layout.Cells().High == 0) {
    auto tables =
        std::make_shared<Detail::SearchTables<std::uint64_t>>(layout, candidateMasks, candidateKind, layout.Stride());
    // A lone empty cell is a dead end only if no pieces add up to 1 cell, and a closed pair only
    // if none add up to 2. With pieces of 2 and 3 cells, single pockets fail but pairs may stay.
    tables->SetTinyPocketRule(!fillableSize[1], !fillableSize[2]);
    narrowTables = tables;
  } else {
    auto tables =
        std::make_shared<Detail::SearchTables<BoardMask>>(layout, candidateMasks, candidateKind, layout.Stride());
    tables->SetTinyPocketRule(!fillableSize[1], !fillableSize[2]);
    wideTables = tables;
  }
}

// Checks each index before using it, and lowers the count of the piece's kind in remaining, so the
// search places only what is left.
BoardMask TilingSolver::FixedCells(const std::vector<Placement>& fixed, std::vector<int>& remaining) const {
  BoardMask filled;
  std::vector<bool> seen(pieces.size(), false);
  for (const Placement& p : fixed) {
    if (p.Piece < 0 || p.Piece >= static_cast<int>(pieces.size()))
      throw std::invalid_argument("fixed " + Describe(p) + ": there is no such piece");
    if (seen[p.Piece]) throw std::invalid_argument("fixed " + Describe(p) + ": the piece is placed twice");
    seen[p.Piece] = true;
    const auto& orientations = pieces[p.Piece].Orientations;
    if (p.Orientation < 0 || p.Orientation >= static_cast<int>(orientations.size()))
      throw std::invalid_argument("fixed " + Describe(p) + ": the piece has no such orientation");
    const auto mask = layout.Place(orientations[p.Orientation], p.Anchor);
    if (!mask) throw std::invalid_argument("fixed " + Describe(p) + ": part of it is off the board");
    if ((*mask & filled).Any()) throw std::invalid_argument("fixed " + Describe(p) + ": it overlaps another");
    filled |= *mask;
    --remaining[kindOfPiece[p.Piece]];
  }
  return filled;
}

std::vector<Placement> TilingSolver::Assign(const std::vector<Placement>& fixed, const std::vector<int>& chosen) const {
  std::vector<bool> taken(pieces.size(), false);
  for (const Placement& p : fixed) taken[p.Piece] = true;
  std::vector<Placement> placements = fixed;
  // Each kind's free pieces go to that kind's placements in the order they were made.
  for (int c : chosen) {
    const CandidateInfo& info = candidateInfo[c];
    const Kind& kind = kinds[info.Kind];
    const int piece = *std::find_if(kind.Pieces.begin(), kind.Pieces.end(), [&](int p) { return !taken[p]; });
    taken[piece] = true;
    const auto& own = pieces[piece].Orientations;
    // The candidate's orientation is an index into the kind's sorted set. If a piece lists B, A
    // and the set is A, B, index 0 becomes 1.
    const auto orientation = std::find(own.begin(), own.end(), kind.Orientations[info.Orientation]);
    placements.push_back(Placement{piece, static_cast<int>(orientation - own.begin()), info.Anchor});
  }
  std::sort(placements.begin(), placements.end(),
            [](const Placement& a, const Placement& b) { return a.Piece < b.Piece; });
  return placements;
}

TilingCount TilingSolver::Count(const TilingQuery& query) const {
  std::vector<int> remaining;
  for (const Kind& kind : kinds) remaining.push_back(static_cast<int>(kind.Pieces.size()));
  // Cells off the board count as filled, so the search is finished when no bit of the mask is
  // empty.
  const BoardMask filled = FixedCells(query.Fixed, remaining) | ~layout.Cells();

  int cellsOfPieces = 0;
  for (std::size_t k = 0; k < kinds.size(); ++k) cellsOfPieces += remaining[k] * kinds[k].Size;
  // Each piece must be used exactly once, so unequal totals mean zero tilings: 11 cells of pieces
  // cannot fill 12 empty cells.
  if (cellsOfPieces != (~filled).Count()) return TilingCount{};
  if (!RegionsFillable(~filled, remaining)) return TilingCount{};

  std::vector<std::vector<Placement>> solutions;
  auto onTiling = [&](const std::vector<int>& chosen) {
    if (query.KeepSolutions) solutions.push_back(Assign(query.Fixed, chosen));
  };
  TilingCount count =
      narrowTables ? RunSearch(*narrowTables, fillableSize, std::move(remaining), filled, query.StopAfter, onTiling)
                   : RunSearch(*wideTables, fillableSize, std::move(remaining), filled, query.StopAfter, onTiling);
  count.Solutions = std::move(solutions);
  return count;
}

// Holes in the board or pieces already placed can cut off regions; one whose size no subset of
// the pieces left adds up to ends the search before it starts.
bool TilingSolver::RegionsFillable(BoardMask empty, const std::vector<int>& remaining) const {
  // Built from the pieces left, unlike fillableSize. With two pieces of 3 cells left it holds 0, 3
  // and 6, so a region of 4 fails. Each region is tested by itself, so passing does not prove that
  // a tiling exists.
  std::vector<bool> reachable(BoardMask::Bits + 1, false);
  reachable[0] = true;
  for (std::size_t k = 0; k < kinds.size(); ++k)
    for (int copy = 0; copy < remaining[k]; ++copy)
      for (int n = BoardMask::Bits; n >= kinds[k].Size; --n)
        if (reachable[n - kinds[k].Size]) reachable[n] = true;
  for (BoardMask left = empty; left.Any();) {
    const BoardMask region = layout.Region(left.LowestSetBitMask(), empty);
    if (!reachable[region.Count()]) return false;
    left &= ~region;
  }
  return true;
}

std::vector<Cell> TilingSolver::CoveredCells(const Placement& placement) const {
  std::vector<Cell> covered;
  // A bad piece or orientation index throws std::out_of_range from at; the board itself is not
  // consulted.
  for (const Cell& c : pieces.at(placement.Piece).Orientations.at(placement.Orientation).Cells())
    covered.push_back(Cell{placement.Anchor.X + c.X, placement.Anchor.Y + c.Y});
  std::sort(covered.begin(), covered.end());
  return covered;
}

}  // namespace Generator
