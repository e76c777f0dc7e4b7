/*
 * Grades a puzzle by playing it and adding up what the play costs. The constructor groups equal
 * pieces into kinds, lists the places where each kind fits the empty board and stores the one
 * solution. Grade starts a Run, whose Solve asks Look for each next step: a forced move is played
 * at once, while at a choice Refute plays out the wrong options and the stored solution tells
 * which one is right.
 */
#include "generator/player_grader.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "generator/tiling_solver.h"

namespace Generator {

namespace {
// Looks a player takes at a level before the grade stops counting: far beyond any level a
// person would finish.
constexpr int LookBudget = 20000;
}  // namespace

PlayerGrader::PlayerGrader(const Board& board, const std::vector<Polyomino>& pieces) : layout(board) {
  std::map<std::vector<Cell>, int> kindOf;
  std::vector<Piece> solverPieces;
  for (const Polyomino& piece : pieces) {
    solverPieces.push_back(Piece::Fixed(piece));
    // Pieces with the same cells share a kind and only raise its Count, so swapping two of them is
    // not a separate option. A new kind's index is the size of kinds before the push_back below.
    const auto [at, added] = kindOf.emplace(piece.Cells(), static_cast<int>(kinds.size()));
    if (added) {
      Kind kind;
      kind.Size = static_cast<int>(piece.Cells().size());
      // Anchors start a full piece before the board's edge so that no place is missed; those where
      // Place gives nothing are dropped.
      for (int y = board.Min().Y - piece.Height(); y <= board.Min().Y + board.Height(); ++y)
        for (int x = board.Min().X - piece.Width(); x <= board.Min().X + board.Width(); ++x)
          if (const auto place = layout.Place(piece, Cell{x, y})) kind.Places.push_back(*place);
      kinds.push_back(std::move(kind));
    }
    ++kinds[at->second].Count;
  }
  std::vector<Polyomino> freeForms;
  // The map runs in order of cells, not of kind index, so freeForms grows as needed and is filled
  // by index.
  for (const auto& [cells, k] : kindOf) {
    if (freeForms.size() <= static_cast<std::size_t>(k)) freeForms.resize(k + 1);
    freeForms[k] = Polyomino(cells).FreeForm();
  }
  for (std::size_t a = 0; a < kinds.size(); ++a)
    for (std::size_t b = 0; b < kinds.size(); ++b)
      if (a != b && freeForms[a] == freeForms[b]) kinds[a].LookAlikes.push_back(static_cast<int>(b));
  const TilingSolver solver(board, solverPieces);
  const TilingCount count = solver.Count(TilingQuery{.StopAfter = 2, .KeepSolutions = true});
  if (count.Tilings != 1) throw std::invalid_argument("grading needs pieces that tile the board in exactly one way");
  // Solution places are stored by kind rather than by piece, so Right accepts any of several equal
  // pieces in any of their places.
  for (const Placement& placement : count.Solutions.front()) {
    BoardMask cells;
    for (const Cell& c : solver.CoveredCells(placement)) cells |= BoardMask::Bit(layout.BitOf(c));
    kinds[kindOf.at(pieces[placement.Piece].Cells())].InSolution.push_back(cells);
  }
}

double PlayerGrader::MoveCost(const State& state, const Move& move, bool byCell) const {
  // The total still includes the piece being moved, so this must be called before Apply.
  int left = 0;
  for (int count : state.Left) left += count;
  return ForcedCost(byCell, left) + LookAlikesCost(state, move);
}

double PlayerGrader::LookAlikesCost(const State& state, const Move& move) const {
  // Charged once for each look-alike kind with pieces left, however many those are.
  double cost = 0;
  for (int other : kinds[move.Kind].LookAlikes)
    if (state.Left[other] > 0) cost += LookAlikeCost;
  return cost;
}

std::uint64_t PlayerGrader::SizeSums(const std::vector<Kind>& kinds, const std::vector<int>& left, int without) {
  std::uint64_t sums = 1;  // bit n: some of the pieces have n cells together
  // Each piece adds its size to all sums so far: sizes 2 and 3 take the set from {0} to {0, 2} to
  // {0, 2, 3, 5}. One piece of the kind named by without is left out, as it is the one being
  // placed.
  for (std::size_t k = 0; k < kinds.size(); ++k)
    for (int i = left[k] - (static_cast<int>(k) == without ? 1 : 0); i > 0; --i) sums |= sums << kinds[k].Size;
  return sums;
}

bool PlayerGrader::GapsFillable(BoardMask covered, BoardMask touched, std::uint64_t sums) const {
  // Only empty regions bordering the new piece can have changed, so only they are tested. With
  // pieces of 2 and 3 cells left, a region of 4 within the limit fails, as no subset adds up to 4.
  // Passing says nothing about shapes, only sizes.
  const BoardMask empty = layout.Cells() & ~covered;
  BoardMask border = layout.Neighbours(touched) & empty;
  while (border.Any()) {
    // Only small regions are counted, so the flood stops once a region is too big to matter.
    BoardMask region = border.LowestSetBitMask();
    for (;;) {
      const BoardMask grown = (region | layout.Neighbours(region)) & empty;
      if (grown == region || grown.Count() > VisibleRegion) {
        region = grown;
        break;
      }
      region = grown;
    }
    const int size = region.Count();
    if (size <= VisibleRegion && !((sums >> size) & 1)) return false;
    // A flood stopped at the limit may leave border cells of the same region behind. Their own
    // flood runs over all empty cells again, so such a remnant is not mistaken for a small gap.
    border &= ~region;
  }
  return true;
}

PlayerGrader::Scan PlayerGrader::Look(const State& state) const {
  Scan scan;
  const BoardMask empty = layout.Cells() & ~state.Covered;
  if (empty.None()) {
    scan.Result = Outcome::Solved;
    return scan;
  }
  std::array<int, BoardMask::Bits> cover{};
  std::array<Move, BoardMask::Bits> only{};
  std::vector<std::vector<BoardMask>> valid(kinds.size());
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (state.Left[k] == 0) continue;
    const std::uint64_t sums = SizeSums(kinds, state.Left, static_cast<int>(k));
    for (const BoardMask& place : kinds[k].Places) {
      if ((place & state.Covered).Any() || !GapsFillable(state.Covered | place, place, sums)) continue;
      valid[k].push_back(place);
      for (BoardMask bits = place; bits.Any(); bits = bits.WithoutLowestSetBit()) {
        const int bit = bits.LowestSetBit();
        ++cover[bit];
        // Overwritten by each later place, so the entry is meaningful only where cover ends at 1.
        only[bit] = Move{static_cast<int>(k), place};
      }
    }
    // The early returns leave Result at its initial value, which Solve and Refute must treat as
    // the end of play.
    if (static_cast<int>(valid[k].size()) < state.Left[k]) return scan;  // a piece with no place left
  }
  int fewest = 1 << 30, fewestBit = empty.LowestSetBit();
  for (BoardMask bits = empty; bits.Any(); bits = bits.WithoutLowestSetBit()) {
    const int bit = bits.LowestSetBit();
    if (cover[bit] == 0) return scan;  // a cell nothing can cover
    if (cover[bit] == 1) {
      scan.Result = Outcome::Forced;
      scan.Forced = only[bit];
      scan.ByCell = true;
      return scan;
    }
    if (cover[bit] < fewest) fewest = cover[bit], fewestBit = bit;
  }
  int fewestKind = -1;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (state.Left[k] == 0) continue;
    const int places = static_cast<int>(valid[k].size());
    // As many places as pieces means each place is needed, as with two equal pieces and two
    // places. The first is played now and the next Look deals with the other.
    if (places == state.Left[k]) {
      scan.Result = Outcome::Forced;
      scan.Forced = Move{static_cast<int>(k), valid[k].front()};
      return scan;
    }
    // A lone piece is chosen over the tightest cell only with strictly fewer places, say 2 against
    // 3. Kinds with more pieces left are passed over, since several of their places can be right
    // at once.
    if (state.Left[k] == 1 && places < fewest) fewest = places, fewestKind = static_cast<int>(k);
  }
  scan.Result = Outcome::Choice;
  if (fewestKind >= 0) {
    for (const BoardMask& place : valid[fewestKind]) scan.Options.push_back(Move{fewestKind, place});
    return scan;
  }
  for (std::size_t k = 0; k < kinds.size(); ++k)
    for (const BoardMask& place : valid[k])
      if (place.Test(fewestBit)) scan.Options.push_back(Move{static_cast<int>(k), place});
  return scan;
}

class PlayerGrader::Run {
 public:
  explicit Run(const PlayerGrader& grader) : grader(grader) {}

  PlayerGrade Solve(State state) {
    PlayerGrade grade;
    for (;;) {
      const Scan scan = Next(state);
      if (scan.Result == Outcome::Solved || scan.Result == Outcome::Dead) break;
      if (scan.Result == Outcome::Forced) {
        ++grade.ForcedMoves;
        grade.Grade += grader.MoveCost(state, scan.Forced, scan.ByCell);
        Apply(state, scan.Forced);
        continue;
      }
      ++grade.Guesses;
      grade.Grade += GuessCost;
      const Move* right = nullptr;
      for (const Move& option : scan.Options) {
        if (!right && Right(option)) {
          right = &option;
          continue;
        }
        // The wrong line is played on a copy, so state stays on the path to the solution.
        State wrong = state;
        Apply(wrong, option);
        const Refutation refuted = Refute(wrong, 1);
        ++grade.WrongGuesses;
        grade.Grade += 0.5 * (refuted.Cost + UndoCost);
        grade.DeepestWrongGuess = std::max(grade.DeepestWrongGuess, refuted.Moves);
      }
      if (!right) break;  // cannot happen with one tiling; stops rather than loops
      grade.Grade += grader.LookAlikesCost(state, *right);
      Apply(state, *right);
    }
    // The count passes the budget only when Next has refused a scan, so a capped grade is a
    // partial sum.
    grade.Capped = looks > LookBudget;
    return grade;
  }

 private:
  Scan Next(const State& state) {
    // The count covers the whole Run, refutations included. Once it is spent, the default Scan
    // ends every open refutation and then Solve.
    if (++looks > LookBudget) return Scan{};
    return grader.Look(state);
  }

  bool Right(const Move& move) const {
    const auto& in = grader.kinds[move.Kind].InSolution;
    return std::find(in.begin(), in.end(), move.Cells) != in.end();
  }

  static void Apply(State& state, const Move& move) {
    state.Covered |= move.Cells;
    --state.Left[move.Kind];
  }

  // Plays on from a wrong guess until it fails; a guess inside it fails with every option.
  Refutation Refute(State state, int depth) {
    // The state is a copy, and each Apply uses up a piece, so the recursion ends. Options inside a
    // guess are all charged in full, and Moves adds up the pieces of all branches, not just the
    // longest.
    Refutation result;
    result.Cost = 1.0;  // the guessed piece itself
    result.Moves = 1;
    for (;;) {
      const Scan scan = Next(state);
      if (scan.Result != Outcome::Forced && scan.Result != Outcome::Choice) return result;
      if (scan.Result == Outcome::Forced) {
        result.Cost += grader.MoveCost(state, scan.Forced, scan.ByCell);
        ++result.Moves;
        Apply(state, scan.Forced);
        continue;
      }
      result.Cost += GuessCost;
      for (const Move& option : scan.Options) {
        State next = state;
        Apply(next, option);
        const Refutation inner = Refute(next, depth + 1);
        result.Cost += inner.Cost + UndoCost;
        result.Moves += inner.Moves;
      }
      return result;
    }
  }

  const PlayerGrader& grader;
  int looks = 0;
};

PlayerGrade PlayerGrader::Grade() const {
  // Each call plays from the empty board with a new look count and leaves the grader unchanged.
  State start;
  for (const Kind& kind : kinds) start.Left.push_back(kind.Count);
  return Run(*this).Solve(start);
}

}  // namespace Generator
