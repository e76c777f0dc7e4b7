/*
 * Runs three frames of a given length at a given time scale and checks every clock that Time
 * offers against a table. A lifecycle probe records the delta during Update, so the value seen
 * inside a frame is checked as well as the one left after it.
 */
#include <gtest/gtest.h>

#include "support/platform_fixtures.h"

namespace {
using namespace Platform;

struct TimeCase {
  const char* name;
  double frameSeconds;
  float scale;
  double scaledDelta;    // expected per frame
  double unscaledDelta;  // expected per frame
  double realDelta;      // expected per frame
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from EngineTest.
class TimeTest : public TestSupport::EngineTest, public testing::WithParamInterface<TimeCase> {};

TEST_P(TimeTest, AdvancesOncePerFrame) {
  const TimeCase& c = GetParam();
  engine.GetTime().SetTimeScale(c.scale);
  std::vector<float> seenInUpdate;
  auto& probe = engine.ActiveScene().CreateObject("Clock").AddComponent<TestSupport::LifecycleProbe>(journal, "T");
  probe.hooks["Update"] = [&] { seenInUpdate.push_back(engine.GetTime().DeltaTime()); };

  Frames(3, c.frameSeconds);

  const Time& time = engine.GetTime();
  EXPECT_EQ(time.FrameCount(), 3);
  EXPECT_NEAR(time.DeltaTime(), c.scaledDelta, 1e-6);
  EXPECT_NEAR(time.UnscaledDeltaTime(), c.unscaledDelta, 1e-6);
  // The totals have a tighter tolerance than the deltas: three times 0.1 rounded to float is
  // already off by about 4.5e-9, so totals must be summed in double.
  EXPECT_NEAR(time.TimeSinceStart(), 3 * c.scaledDelta, 1e-9);
  EXPECT_NEAR(time.UnscaledTime(), 3 * c.unscaledDelta, 1e-9);
  EXPECT_NEAR(time.RealtimeSinceStartup(), 3 * c.realDelta, 1e-9);
  ASSERT_EQ(seenInUpdate.size(), 3u);
  EXPECT_NEAR(seenInUpdate[0], c.scaledDelta, 1e-6) << "Update sees the frame's own time";
}

// A one-second frame is cut to 1/3 before scaling, so scale 2 gives 2/3, while real time keeps the
// full second. Frames still count and Update still runs when no time passes. The names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Frames, TimeTest,
                         testing::Values(TimeCase{"Plain", 0.1, 1, 0.1, 0.1, 0.1},
                                         TimeCase{"HalfSpeed", 0.1, 0.5f, 0.05, 0.1, 0.1},
                                         TimeCase{"Stopped", 0.1, 0, 0, 0.1, 0.1},
                                         TimeCase{"NegativeScaleStops", 0.1, -2, 0, 0.1, 0.1},
                                         TimeCase{"LongFrameCapped", 1.0, 1, 1.0 / 3, 1.0 / 3, 1.0},
                                         TimeCase{"CapComesBeforeScale", 1.0, 2, 2.0 / 3, 1.0 / 3, 1.0},
                                         TimeCase{"BackwardsClockIsNoTime", -0.5, 1, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
