/*
 * Checks that cutting a render into steps changes neither its order nor its samples. The tests
 * queue work on a job, or take one from StartMusicLoop, drain it with RunFor or RunAll, and
 * compare the outcome with a fixed list or with the same work done in one go. Queued steps write
 * to locals of the test by reference, so those locals must outlive the draining.
 */
#include "audio/synthesis/render_job.h"

#include <gtest/gtest.h>

#include "audio/synthesis/loop_buffer.h"
#include "audio/synthesis/music_loop.h"

namespace {
using namespace Audio::Synthesis;

// RunFor tells whether steps remain after the call, so the third call, which runs the last step,
// already returns false.
TEST(RenderJob, ABudgetOfNothingRunsOneStepACall) {
  RenderJob job;
  std::vector<int> ran;
  for (int i = 0; i < 3; ++i) job.Then([&ran, i] { ran.push_back(i); });
  EXPECT_TRUE(job.RunFor(std::chrono::microseconds(0)));
  EXPECT_EQ(ran, std::vector<int>({0}));
  EXPECT_TRUE(job.RunFor(std::chrono::microseconds(0)));
  EXPECT_FALSE(job.RunFor(std::chrono::microseconds(0)));
  EXPECT_EQ(ran, std::vector<int>({0, 1, 2}));
  EXPECT_TRUE(job.Done());
  EXPECT_FALSE(job.RunFor(std::chrono::microseconds(0))) << "nothing left is nothing left";
}

struct LoopCase {
  std::size_t frames, warmup, chunk;
};

void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << c.frames << " frames, warm-up " << c.warmup << ", stretches of " << c.chunk;
}

class EffectInStretches : public testing::TestWithParam<LoopCase> {};

// A running sum remembers everything before it: any stretch cut wrong shows in every later sample.
TEST_P(EffectInStretches, GivesWhatTheWholeLoopGives) {
  const LoopCase& c = GetParam();
  Samples whole(c.frames), sliced(c.frames);
  for (std::size_t i = 0; i < c.frames; ++i) whole[i] = sliced[i] = static_cast<float>((i * 7) % 5) - 2.0f;
  double sumWhole = 0;
  // The 0.01 * i term makes a wrong index show in the samples, not just a wrong order. Both sums
  // are carried in double, so the final comparison can be exact.
  ProcessAsLoop(whole, c.warmup, [&](float x, std::size_t i) { return sumWhole = 0.5 * sumWhole + x + 0.01 * i; });
  double sumSliced = 0;
  RenderJob job;
  job.ThenAsLoop(
      sliced, c.warmup,
      [&](float x, std::size_t i) { return static_cast<float>(sumSliced = 0.5 * sumSliced + x + 0.01 * i); }, c.chunk);
  while (job.RunFor(std::chrono::microseconds(0))) {
  }
  EXPECT_EQ(sliced, whole);
}

// The cases include an empty loop, warm-ups longer than the loop, no warm-up, a length that
// divides evenly (9 by 3) and one that does not (1000 = 15 * 64 + 40).
INSTANTIATE_TEST_SUITE_P(Cuts, EffectInStretches,
                         testing::Values(LoopCase{0, 4, 3}, LoopCase{1, 4, 3}, LoopCase{10, 4, 3}, LoopCase{10, 40, 3},
                                         LoopCase{10, 0, 1}, LoopCase{9, 3, 3}, LoopCase{1000, 250, 64}));

TEST(RenderJob, ChunksCoverTheRangeOnceInOrder) {
  RenderJob job;
  std::vector<std::pair<std::size_t, std::size_t>> stretches;
  job.ThenInChunks(
      10, [&](std::size_t from, std::size_t to) { stretches.emplace_back(from, to); }, 4);
  job.RunAll();
  EXPECT_EQ(stretches, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 4}, {4, 8}, {8, 10}}));
}

// The browser makes the music a step at a time; it must be the very track the desktop plays.
TEST(MusicLoop, MadeInStepsIsTheTrackMadeAtOnce) {
  Samples atOnce = RenderMusicLoop();
  auto job = StartMusicLoop();
  int calls = 0;
  while (job->RunFor(std::chrono::microseconds(0))) ++calls;
  EXPECT_GT(calls, 100) << "the music is made in many small steps";
  Samples inSteps = job->Take();
  ASSERT_EQ(inSteps.size(), atOnce.size());
  EXPECT_TRUE(inSteps == atOnce) << "the stepped track differs from the one made at once";
}

}  // namespace
