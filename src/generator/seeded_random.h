#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace Generator {

// Random numbers that come out the same on every machine and standard library for a seed:
// std::mt19937's sequence is fixed by the standard, but std::uniform_int_distribution and
// std::shuffle are not, so the bounded draw and the shuffle are done here.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine(seed) {}

  // Uniform in 0 .. bound - 1; bound must be at least 1.
  std::uint32_t Below(std::uint32_t bound) {
    // Reject the top partial block of 2^32 so every value is equally likely.
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t accept = range - range % bound;
    for (;;) {
      const std::uint64_t draw = engine();
      if (draw < accept) return static_cast<std::uint32_t>(draw % bound);
    }
  }

  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      const std::size_t j = Below(static_cast<std::uint32_t>(i));
      std::swap(items[i - 1], items[j]);
    }
  }

 private:
  std::mt19937 engine;
};

}  // namespace Generator
