#pragma once

#include <cstdint>
#include <vector>

#include "generator/board.h"
#include "generator/board_layout.h"
#include "generator/board_mask.h"
#include "generator/polyomino.h"

namespace Generator {

// How hard a level is for a person, from a solve that works like a player's.
struct PlayerGrade {
  // The effort, in moves a player thinks through: forced moves, guesses, and the moves made
  // in wrong guesses before they fail (each wrong guess counted at half, as a player meets the
  // right one halfway on average).
  double Grade = 0;
  int ForcedMoves = 0;
  // Points on the way to the solution where nothing was forced.
  int Guesses = 0;
  // Wrong guesses at those points.
  int WrongGuesses = 0;
  // Moves the longest wrong guess lasts before it fails, nested guesses included.
  int DeepestWrongGuess = 0;
  // The solve ran out of budget: the grade is a lower bound.
  bool Capped = false;
};

// Solves a board the way a person does: first every forced move (a vacant cell that only one
// placement of the remaining pieces can cover, a piece with only as many places left as
// copies), a guess only when nothing is forced, at the point with the fewest choices. A
// placement that leaves a small region no mix of the remaining pieces can fill does not
// count as a place, as a player sees such a gap at once.
class PlayerGrader {
 public:
  // Pieces keep the one orientation given. Throws std::invalid_argument when the pieces do not
  // tile the board in exactly one way.
  PlayerGrader(const Board& board, const std::vector<Polyomino>& pieces);

  PlayerGrade Grade() const;

  // What each move costs a player. A forced move is found by holding the remaining pieces
  // against a cell, so it takes longer the more pieces are left; a piece's places must be
  // looked for all over the board.
  static constexpr double ForcedCost(bool byCell, int piecesLeft) { return (byCell ? 1.0 : 2.0) + piecesLeft / 6.0; }
  static constexpr double GuessCost = 4.0;
  // Placing a piece while another orientation of its shape (its mirror image, say) is still in
  // the tray: the two must be told apart.
  static constexpr double LookAlikeCost = 0.5;
  static constexpr double UndoCost = 2.0;
  // Regions up to this size are counted by eye.
  static constexpr int VisibleRegion = 12;

 private:
  struct Kind {
    std::vector<BoardMask> Places;
    std::vector<BoardMask> InSolution;
    // Other kinds that are orientations of the same shape.
    std::vector<int> LookAlikes;
    int Count = 0;
    int Size = 0;
  };
  struct Move {
    int Kind = 0;
    BoardMask Cells;
  };
  struct State {
    BoardMask Covered;
    std::vector<int> Left;
  };
  enum class Outcome { Solved, Dead, Forced, Choice };
  struct Scan {
    Outcome Result = Outcome::Dead;
    Move Forced;
    bool ByCell = false;
    std::vector<Move> Options;
  };
  struct Refutation {
    double Cost = 0;
    int Moves = 0;
  };
  class Run;

  Scan Look(const State& state) const;
  double MoveCost(const State& state, const Move& move, bool byCell) const;
  double LookAlikesCost(const State& state, const Move& move) const;
  bool GapsFillable(BoardMask covered, BoardMask touched, std::uint64_t sums) const;
  static std::uint64_t SizeSums(const std::vector<Kind>& kinds, const std::vector<int>& left, int without);

  BoardLayout layout;
  std::vector<Kind> kinds;
};

}  // namespace Generator
