#include "platform/random.h"

#include <time.h>

#include <algorithm>
#include <atomic>

#include "platform/steady_clock.h"

namespace Platform {

namespace {
// XOR of the two clocks can repeat for generators made back to back, and a coarse clock gives
// the same reading twice: mix both with a count of generators made.
std::uint32_t ClockSeed() {
  static std::atomic<std::uint32_t> made{0};
  auto steady = static_cast<std::uint64_t>(SteadyClock::now().time_since_epoch().count());
  // The wall clock read directly: the library's clock brings printf into the web download.
  timespec wall{};
  clock_gettime(CLOCK_REALTIME, &wall);
  auto system = static_cast<std::uint64_t>(wall.tv_sec) * 1000000000u + static_cast<std::uint64_t>(wall.tv_nsec);
  std::seed_seq mix{static_cast<std::uint32_t>(steady), static_cast<std::uint32_t>(steady >> 32),
                    static_cast<std::uint32_t>(system), static_cast<std::uint32_t>(system >> 32), made++};
  std::uint32_t seed = 0;
  mix.generate(&seed, &seed + 1);
  return seed;
}
}  // namespace

RandomGenerator::RandomGenerator() : engine(ClockSeed()) {}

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
  float value = minInclusive + (maxInclusive - minInclusive) * t;
  // The sum can round past an end of the range.
  return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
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
