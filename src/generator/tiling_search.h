#pragma once

// The solver's inner loop, kept apart so it can run on 64-bit masks when the board is small
// enough and on 128-bit masks otherwise.

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "generator/board_layout.h"
#include "generator/board_mask.h"

namespace Generator::Detail {

template <class Mask>
struct SearchEntry {
  Mask Cells;
  int Candidate = 0;
};

// Candidate placements listed by the lowest empty cell they cover, by which of the next KeyBits
// cells are filled (so most clashes are ruled out before the loop looks at them) and by piece
// kind (so kinds already used cost nothing). At most 64 kinds.
template <class Mask>
class SearchTables {
 public:
  static constexpr int KeyBits = 8;
  static constexpr int KeyCount = 1 << KeyBits;
  static constexpr int MaxKinds = 64;

  // The candidates of one kind in one list.
  struct KindRange {
    const SearchEntry<Mask>* Begin;
    const SearchEntry<Mask>* End;
  };

  SearchTables(const BoardLayout& layout, const std::vector<BoardMask>& candidates,
               const std::vector<int>& candidateKind, int stride)
      : stride(stride) {
    cells = MaskOps::Narrow<Mask>(layout.Cells());
    for (int bit = 0; bit < BoardMask::Bits; ++bit) {
      const BoardMask one = BoardMask::Bit(bit);
      if (bit % stride != 0) notFirstColumn |= MaskOps::Narrow<Mask>(one);
      if (bit % stride != stride - 1) notLastColumn |= MaskOps::Narrow<Mask>(one);
    }
    std::vector<std::vector<int>> byBit(BoardMask::Bits);
    for (std::size_t c = 0; c < candidates.size(); ++c) byBit[candidates[c].LowestSetBit()].push_back(int(c));
    for (int bit = 0; bit < BoardMask::Bits; ++bit)
      for (int key = 0; key < KeyCount; ++key) AddList(candidates, candidateKind, byBit[bit], bit, key);
    rangeBegin.push_back(static_cast<int>(entries.size()));
    listRangeBase.push_back(static_cast<int>(rangeBegin.size()));
  }

  // Kinds with a candidate in the list for `bit` with the filled cells above it.
  int ListAt(int bit, Mask filled) const {
    return bit * KeyCount + static_cast<int>(MaskOps::Window(filled, bit + 1, KeyBits));
  }
  std::uint64_t KindsIn(int list) const { return listKinds[list]; }
  // Only for a kind in KindsIn(list).
  KindRange Range(int list, int kind) const {
    const std::uint64_t below = listKinds[list] & ((std::uint64_t{1} << kind) - 1);
    const int range = listRangeBase[list] + std::popcount(below);
    return {entries.data() + rangeBegin[range], entries.data() + rangeBegin[range + 1]};
  }

  Mask Cells() const { return cells; }

  // Empty cells with no empty neighbour, or pairs of them with only each other.
  Mask TinyPockets(Mask empty) const {
    using namespace MaskOps;
    const Mask up = ShiftedDown(empty, stride), down = ShiftedUp(empty, stride);
    const Mask right = ShiftedDown(empty, 1) & notLastColumn, left = ShiftedUp(empty, 1) & notFirstColumn;
    const Mask any = up | down | right | left;
    const Mask two = (up & down) | (right & left) | ((up | down) & (right | left));
    const Mask single = empty & ~any;
    const Mask one = empty & any & ~two;
    return (single & singleFails) | (one & Neighbours(one) & pairFails);
  }
  void SetTinyPocketRule(bool single, bool pair) {
    singleFails = single ? ~Mask{} : Mask{};
    pairFails = pair ? ~Mask{} : Mask{};
  }

  Mask Neighbours(Mask mask) const {
    using namespace MaskOps;
    const Mask sideways = (ShiftedUp(mask, 1) & notFirstColumn) | (ShiftedDown(mask, 1) & notLastColumn);
    return (sideways | ShiftedUp(mask, stride) | ShiftedDown(mask, stride)) & cells;
  }

 private:
  int stride = 1;
  Mask cells{};
  Mask notFirstColumn{};
  Mask notLastColumn{};
  Mask singleFails{};
  Mask pairFails{};
  std::vector<std::uint64_t> listKinds;
  std::vector<int> listRangeBase;
  std::vector<int> rangeBegin;
  std::vector<SearchEntry<Mask>> entries;

  void AddList(const std::vector<BoardMask>& candidates, const std::vector<int>& candidateKind,
               const std::vector<int>& atBit, int bit, int key) {
    listKinds.push_back(0);
    listRangeBase.push_back(static_cast<int>(rangeBegin.size()));
    // Candidates at one bit come grouped by kind.
    for (int c : atBit) {
      if (candidates[c].Window(bit + 1, KeyBits) & static_cast<std::uint64_t>(key)) continue;
      const std::uint64_t kindBit = std::uint64_t{1} << candidateKind[c];
      if (!(listKinds.back() & kindBit)) {
        listKinds.back() |= kindBit;
        rangeBegin.push_back(static_cast<int>(entries.size()));
      }
      entries.push_back(SearchEntry<Mask>{MaskOps::Narrow<Mask>(candidates[c]), c});
    }
  }
};

// Depth-first search that always covers the lowest empty cell. `onTiling` receives the chosen
// candidates of each tiling found.
template <class Mask, class OnTiling>
class TilingSearch {
 public:
  TilingSearch(const SearchTables<Mask>& tables, const std::vector<bool>& fillableSize, std::vector<int> remaining,
               std::uint64_t stopAfter, OnTiling& onTiling)
      : tables(tables),
        fillableSize(fillableSize),
        remaining(std::move(remaining)),
        stopAfter(stopAfter),
        onTiling(onTiling) {
    for (std::size_t k = 0; k < this->remaining.size(); ++k)
      if (this->remaining[k] > 0) available |= std::uint64_t{1} << k;
  }

  void Run(Mask filled) { Visit(filled); }

  std::uint64_t Tilings() const { return tilings; }
  std::uint64_t Nodes() const { return nodes; }
  bool Stopped() const { return stopped; }

 private:
  // False once the search should stop.
  bool Visit(Mask filled) {
    using namespace MaskOps;
    ++nodes;
    const Mask empty = ~filled;
    if (!Any(empty)) return Found();
    const int bit = LowestSetBit(empty);
    const int list = tables.ListAt(bit, filled);
    for (std::uint64_t kinds = available & tables.KindsIn(list); kinds != 0; kinds &= kinds - 1) {
      const int kind = std::countr_zero(kinds);
      const auto range = tables.Range(list, kind);
      for (const SearchEntry<Mask>* entry = range.Begin; entry != range.End; ++entry) {
        if (Any(entry->Cells & filled)) continue;
        const Mask next = filled | entry->Cells;
        if (!Fillable(next)) continue;
        if (!Descend(next, kind, entry->Candidate)) return false;
      }
    }
    return true;
  }

  bool Descend(Mask next, int kind, int candidate) {
    if (--remaining[kind] == 0) available &= ~(std::uint64_t{1} << kind);
    chosen.push_back(candidate);
    const bool goOn = Visit(next);
    chosen.pop_back();
    if (remaining[kind]++ == 0) available |= std::uint64_t{1} << kind;
    return goOn;
  }

  // Lone empty cells and closed-off pairs are checked on the whole board with a few bit
  // operations; a full flood fill per placement costs more than the nodes it saves.
  bool Fillable(Mask filled) const {
    using namespace MaskOps;
    return !Any(tables.TinyPockets(~filled & tables.Cells()));
  }

  bool Found() {
    ++tilings;
    onTiling(chosen);
    if (stopAfter != 0 && tilings >= stopAfter) {
      stopped = true;
      return false;
    }
    return true;
  }

  const SearchTables<Mask>& tables;
  const std::vector<bool>& fillableSize;
  std::vector<int> remaining;
  std::uint64_t stopAfter = 0;
  OnTiling& onTiling;
  // Kinds with a piece left, one bit each.
  std::uint64_t available = 0;
  std::vector<int> chosen;
  std::uint64_t tilings = 0;
  std::uint64_t nodes = 0;
  bool stopped = false;
};

}  // namespace Generator::Detail
