#include "platform/random.h"

#include <chrono>

namespace Platform {

RandomGenerator::RandomGenerator()
    : engine(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                        std::chrono::system_clock::now().time_since_epoch().count())) {}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t draw;
  do {
    draw = NextUInt();
  } while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
  // 2^24 + 1 evenly spaced steps, both ends reachable.
  std::uint32_t step = NextUInt() % ((1u << 24) + 1u);
  float t = static_cast<float>(step) / static_cast<float>(1u << 24);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

double RandomGenerator::Unit53() {
  std::uint64_t a = NextUInt() >> 5, b = NextUInt() >> 6;
  return (static_cast<double>(a) * 67108864.0 + static_cast<double>(b)) * (1.0 / 9007199254740992.0);
}

RandomGenerator& Random::Shared() {
  static RandomGenerator shared;
  return shared;
}

}  // namespace Platform
