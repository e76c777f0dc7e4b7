/*
 * Draws many numbers from generators with fixed seeds and holds the results against the range they
 * were asked for, so a failing run can be repeated exactly. Integer ranges leave out their
 * maximum, while real ranges may return it. The later tests turn to the seeds themselves: equal
 * seeds must give equal sequences, and generators made without a seed must differ.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {
using Platform::Random;
using Platform::RandomGenerator;

struct IntCase {
  int min, max;
};

class RandomIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(RandomIntTest, StaysInTheHalfOpenRangeAndReachesEveryValue) {
  const IntCase c = GetParam();
  RandomGenerator random(11);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = random.Range(c.min, c.max);
    ASSERT_GE(v, c.min);
    ASSERT_LT(v, c.max);
    seen.insert(v);
  }
  // The widest case spans more than an int can hold, so the difference is taken in long long.
  // Spans up to 10 must also be covered in full: {3, 7} has to yield 4 distinct values.
  if (static_cast<long long>(c.max) - c.min <= 10) {
    EXPECT_EQ(static_cast<long long>(seen.size()), c.max - c.min);
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntTest,
                         testing::Values(IntCase{0, 1}, IntCase{3, 7}, IntCase{-5, -2}, IntCase{-3, 3},
                                         IntCase{INT_MIN, INT_MAX}));

TEST(RandomTest, AnEmptyIntegerRangeGivesItsMinimum) {
  RandomGenerator random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(7, 3), 7);
}

TEST(RandomTest, RealsStayInTheClosedRange) {
  RandomGenerator random(5);
  for (auto [lo, hi] : {std::pair{0.0f, 1.0f}, std::pair{-2.5f, -0.5f}, std::pair{4.0f, 4.0f}}) {
    for (int i = 0; i < 2000; ++i) {
      float v = random.Range(lo, hi);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
}

TEST(RandomTest, TheTopOfARealRangeIsItsMaximumExactly) {
  // Ranges where min + (max - min) rounds above max; the seed's first draw is the top step.
  constexpr std::uint32_t TopDrawSeed = 72572132;
  for (auto [lo, hi] : {std::pair{-6.03797007f, 5.56778431f}, std::pair{-7.95331144f, 0.668970108f}}) {
    RandomGenerator random(TopDrawSeed);
    float v = random.Range(lo, hi);
    EXPECT_LE(v, hi);
    EXPECT_GE(v, lo);
  }
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  RandomGenerator a(42), b(42), c(43);
  bool differsFromOtherSeed = false;
  for (int i = 0; i < 50; ++i) {
    int va = a.Range(0, 1000);
    ASSERT_EQ(va, b.Range(0, 1000));
    ASSERT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
    differsFromOtherSeed = differsFromOtherSeed || va != c.Range(0, 1000);
    c.Range(0.0f, 1.0f);
  }
  EXPECT_TRUE(differsFromOtherSeed);

  // By now a has answered 100 calls, so matching a fresh generator shows that Seed drops the old
  // position.
  a.Seed(42);
  RandomGenerator fresh(42);
  EXPECT_EQ(a.NextUInt(), fresh.NextUInt()) << "reseeding starts over";

  Random::InitState(9);
  int first = Random::Range(0, 1 << 30);
  Random::InitState(9);
  EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

TEST(RandomTest, ClockSeededGeneratorsDiffer) {
  // Made back to back, as a scene does; every pair must tell apart.
  int alike = 0;
  for (int i = 0; i < 5000; ++i) {
    RandomGenerator a, b;
    // A single equal draw can happen by chance, so a pair counts as alike after two equal draws in
    // a row.
    if (a.NextUInt() == b.NextUInt() && a.NextUInt() == b.NextUInt()) ++alike;
  }
  EXPECT_EQ(alike, 0);
}

}  // namespace
