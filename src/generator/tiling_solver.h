#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "generator/board.h"
#include "generator/board_layout.h"
#include "generator/polyomino.h"

namespace Generator {

namespace Detail {
template <class Mask>
class SearchTables;
}

// A piece and the fixed orientations it may take. In play a piece has exactly one.
struct Piece {
  std::vector<Polyomino> Orientations;

  static Piece Fixed(const Polyomino& shape) { return Piece{{shape}}; }
  // Any rotation or reflection.
  static Piece Free(const Polyomino& shape) { return Piece{shape.Orientations()}; }
};

// Piece `Piece` in its orientation `Orientation` covers the orientation's cells moved by `Anchor`.
struct Placement {
  int Piece = 0;
  int Orientation = 0;
  Cell Anchor;

  friend bool operator==(const Placement&, const Placement&) = default;
};

struct TilingQuery {
  // Stop once this many tilings are found; 0 counts them all. 2 is the uniqueness check.
  std::uint64_t StopAfter = 0;
  bool KeepSolutions = false;
  // Pieces already on the board; the search completes the tiling with the others.
  std::vector<Placement> Fixed;
};

struct TilingCount {
  std::uint64_t Tilings = 0;
  // Search nodes visited: a measure of how hard the board is.
  std::uint64_t Nodes = 0;
  // True when StopAfter ended the search early.
  bool Stopped = false;
  // Each solution lists every piece once, by piece index, fixed pieces included.
  std::vector<std::vector<Placement>> Solutions;
};

// Counts the ways to cover every cell of a board exactly once using each piece exactly once.
// Pieces that allow the same orientations are interchangeable: swapping two of them does not
// make a new tiling.
class TilingSolver {
 public:
  // Throws std::invalid_argument for a piece with no orientations.
  TilingSolver(const Board& board, std::vector<Piece> pieces);

  // Throws std::invalid_argument when a fixed placement is off the board, overlaps another,
  // or names a piece or orientation that does not exist or a piece twice.
  TilingCount Count(const TilingQuery& query = {}) const;

  const Board& SolvedBoard() const { return layout.Source(); }
  const std::vector<Piece>& Pieces() const { return pieces; }
  // The board cells the placement covers, in cell order.
  std::vector<Cell> CoveredCells(const Placement& placement) const;

 private:
  // Pieces with the same orientations, searched as one kind with a count.
  struct Kind {
    std::vector<Polyomino> Orientations;
    std::vector<int> Pieces;
    int Size = 0;
  };
  struct CandidateInfo {
    int Kind = 0;
    int Orientation = 0;
    Cell Anchor;
  };

  void BuildKinds();
  void BuildCandidates();
  BoardMask FixedCells(const std::vector<Placement>& fixed, std::vector<int>& remaining) const;
  bool RegionsFillable(BoardMask empty, const std::vector<int>& remaining) const;
  std::vector<Placement> Assign(const std::vector<Placement>& fixed, const std::vector<int>& chosen) const;

  BoardLayout layout;
  std::vector<Piece> pieces;
  std::vector<int> kindOfPiece;
  std::vector<Kind> kinds;
  // Every placement of every kind, by the lowest bit it covers.
  std::vector<BoardMask> candidateMasks;
  std::vector<CandidateInfo> candidateInfo;
  // fillableSize[n]: some of the pieces together have n cells.
  std::vector<bool> fillableSize;
  // Boards of up to 64 cells search on plain 64-bit masks, larger ones on 128-bit masks.
  std::shared_ptr<const Detail::SearchTables<std::uint64_t>> narrowTables;
  std::shared_ptr<const Detail::SearchTables<BoardMask>> wideTables;
};

}  // namespace Generator
