/*
 * Holds a set of cells as 128 bits in two words and gives the bit operations a tiling search
 * needs. Bits 0 to 63 live in Low and 64 to 127 in High, and each operation that crosses the
 * middle carries bits between them. MaskOps offers one set of free functions for both BoardMask
 * and a plain 64-bit word, so a template can be written once and run on the narrower type when the
 * board allows it.
 */
#pragma once

#include <bit>
#include <cstdint>

namespace Generator {

// One bit per cell of a board of up to 10 x 10 cells.
struct BoardMask {
  std::uint64_t Low = 0;
  std::uint64_t High = 0;

  static constexpr int Bits = 128;

  static constexpr BoardMask Bit(int index) {
    // `index` must be 0 to 127. The words are handled apart because shifting a 64-bit value by 64
    // or more is undefined.
    return index < 64 ? BoardMask{std::uint64_t{1} << index, 0} : BoardMask{0, std::uint64_t{1} << (index - 64)};
  }
  // Bits 0 .. count - 1.
  static constexpr BoardMask FirstBits(int count) {
    // The cases keep each shift count between 1 and 63. FirstBits(70) fills Low and sets the
    // lowest 6 bits of High.
    if (count <= 0) return {};
    if (count < 64) return {(std::uint64_t{1} << count) - 1, 0};
    if (count == 64) return {~std::uint64_t{0}, 0};
    if (count < 128) return {~std::uint64_t{0}, (std::uint64_t{1} << (count - 64)) - 1};
    return {~std::uint64_t{0}, ~std::uint64_t{0}};
  }

  constexpr bool None() const { return (Low | High) == 0; }
  constexpr bool Any() const { return (Low | High) != 0; }
  constexpr bool Test(int index) const { return (*this & Bit(index)).Any(); }
  constexpr int Count() const { return std::popcount(Low) + std::popcount(High); }
  // Only for a mask with a bit set.
  constexpr int LowestSetBit() const { return Low ? std::countr_zero(Low) : 64 + std::countr_zero(High); }
  constexpr BoardMask LowestSetBitMask() const {
    // Adding 1 to the complement negates the word, and a word ANDed with its negative keeps just
    // its lowest set bit: 12 (1100) gives 4 (0100). An empty mask gives an empty mask.
    return Low ? BoardMask{Low & (~Low + 1), 0} : BoardMask{0, High & (~High + 1)};
  }
  constexpr BoardMask WithoutLowestSetBit() const {
    // Subtracting 1 flips the lowest set bit and the zeros below it, so the AND clears that bit:
    // 12 & 11 is 8. High is touched only once Low is empty.
    return Low ? BoardMask{Low & (Low - 1), High} : BoardMask{0, High & (High - 1)};
  }

  friend constexpr BoardMask operator&(BoardMask a, BoardMask b) { return {a.Low & b.Low, a.High & b.High}; }
  friend constexpr BoardMask operator|(BoardMask a, BoardMask b) { return {a.Low | b.Low, a.High | b.High}; }
  friend constexpr BoardMask operator^(BoardMask a, BoardMask b) { return {a.Low ^ b.Low, a.High ^ b.High}; }
  constexpr BoardMask operator~() const { return {~Low, ~High}; }
  constexpr BoardMask& operator&=(BoardMask b) { return *this = *this & b; }
  constexpr BoardMask& operator|=(BoardMask b) { return *this = *this | b; }
  constexpr BoardMask& operator^=(BoardMask b) { return *this = *this ^ b; }

  // Toward higher bit numbers; 0 < n < 64.
  constexpr BoardMask ShiftedUp(int n) const { return {Low << n, (High << n) | (Low >> (64 - n))}; }
  // Toward lower bit numbers; 0 < n < 64.
  constexpr BoardMask ShiftedDown(int n) const { return {(Low >> n) | (High << (64 - n)), High >> n}; }

  // `count` (at most 64) bits starting at bit `from`, as the low bits of a word.
  constexpr std::uint64_t Window(int from, int count) const {
    const std::uint64_t keep = count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    if (from >= 64) return (High >> (from - 64)) & keep;
    // Starting at 0 needs its own case, since the general line would shift High by 64. From 60
    // with count 8, that line takes four bits from Low and places the first four of High above
    // them.
    if (from == 0) return Low & keep;
    return ((Low >> from) | (High << (64 - from))) & keep;
  }

  friend constexpr bool operator==(BoardMask, BoardMask) = default;
  friend constexpr bool operator<(BoardMask a, BoardMask b) {
    // High decides first, so masks order as 128-bit numbers.
    return a.High != b.High ? a.High < b.High : a.Low < b.Low;
  }
};

}  // namespace Generator

namespace Generator {

// The same operations on a plain 64-bit mask, for boards of up to 64 cells.
namespace MaskOps {
inline constexpr bool Any(std::uint64_t m) { return m != 0; }
inline constexpr int Count(std::uint64_t m) { return std::popcount(m); }
inline constexpr int LowestSetBit(std::uint64_t m) { return std::countr_zero(m); }
inline constexpr std::uint64_t LowestSetBitMask(std::uint64_t m) { return m & (~m + 1); }
inline constexpr std::uint64_t ShiftedUp(std::uint64_t m, int n) { return m << n; }
inline constexpr std::uint64_t ShiftedDown(std::uint64_t m, int n) { return m >> n; }
inline constexpr std::uint64_t Window(std::uint64_t m, int from, int count) {
  const std::uint64_t keep = count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
  // Past the end there is nothing to read, and the shift would be undefined.
  return from >= 64 ? 0 : (m >> from) & keep;
}

inline constexpr bool Any(BoardMask m) { return m.Any(); }
inline constexpr int Count(BoardMask m) { return m.Count(); }
inline constexpr int LowestSetBit(BoardMask m) { return m.LowestSetBit(); }
inline constexpr BoardMask LowestSetBitMask(BoardMask m) { return m.LowestSetBitMask(); }
inline constexpr BoardMask ShiftedUp(BoardMask m, int n) { return m.ShiftedUp(n); }
inline constexpr BoardMask ShiftedDown(BoardMask m, int n) { return m.ShiftedDown(n); }
inline constexpr std::uint64_t Window(BoardMask m, int from, int count) { return m.Window(from, count); }

// Has no general definition: only the two mask types below can be asked for.
template <class Mask>
Mask Narrow(BoardMask m);
template <>
inline BoardMask Narrow<BoardMask>(BoardMask m) {
  return m;
}
template <>
inline std::uint64_t Narrow<std::uint64_t>(BoardMask m) {
  // Drops bits 64 and up, so the board's bits must all lie in the low word.
  return m.Low;
}
}  // namespace MaskOps

}  // namespace Generator
