#pragma once
#include <cstdint>
#include <random>

namespace Platform {

// A seeded generator with draws defined here (not by the standard library's distributions),
// so a seed gives the same numbers on every platform.
class RandomGenerator {
 public:
  // Seeded from the clock.
  RandomGenerator();
  explicit RandomGenerator(std::uint32_t seed) : engine(seed) {}

  void Seed(std::uint32_t seed) { engine.seed(seed); }
  std::uint32_t NextUInt() { return static_cast<std::uint32_t>(engine()); }
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Real in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Real in [0, 1).
  double NextDouble() { return Unit53(); }

 private:
  double Unit53();
  std::mt19937 engine;
};

// The engine's shared source, for the game's draws that need no seed of their own.
class Random {
 public:
  static int Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
  static float Range(float minInclusive, float maxInclusive) { return Shared().Range(minInclusive, maxInclusive); }
  static float Value() { return Shared().Range(0.0f, 1.0f); }
  static void InitState(std::uint32_t seed) { Shared().Seed(seed); }
  static RandomGenerator& Shared();
};

}  // namespace Platform
