#pragma once
#include <cstdint>

namespace Audio::Synthesis {

// Xorshift noise: the same seed gives the same samples with every compiler and standard library.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}

  std::uint32_t NextBits() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }

  // Uniform in [0, 1).
  double NextUnit() { return static_cast<double>(NextBits() >> 8) * (1.0 / 16777216.0); }
  // Uniform in [-1, 1).
  float NextSigned() { return static_cast<float>(NextUnit() * 2.0 - 1.0); }
  double Between(double low, double high) { return low + (high - low) * NextUnit(); }

 private:
  std::uint32_t state;
};

}  // namespace Audio::Synthesis
