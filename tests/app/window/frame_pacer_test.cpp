/*
 * Drives FramePacer with made-up times, so no test sleeps or depends on the machine's speed. A
 * loop asks Due, draws, then reports through Stepped whether the picture changed. Input, frame
 * cost and unfinished pictures move the interval between steps up or down.
 */
#include "app/window/frame_pacer.h"

#include <gtest/gtest.h>

namespace {
using App::FramePacer;

// Steps the pacer as a loop would: each step when due; how many in `seconds`.
int StepsIn(FramePacer& pacer, double from, double seconds, bool changed, double tick = 1.0 / 240.0) {
  int steps = 0;
  // The default tick polls four times per frame at 60 a second, so a step comes at most about one
  // tick late.
  for (double t = from; t < from + seconds; t += tick)
    if (pacer.Due(t)) {
      pacer.Stepped(t, changed);
      ++steps;
    }
  return steps;
}

TEST(FramePacer, AfterATouchEveryFrameOfTheScreen) {
  FramePacer pacer(0.0);
  pacer.NoteInput(0.0);
  EXPECT_TRUE(pacer.Due(0.0)) << "input is answered at once";
  int steps = StepsIn(pacer, 0.0, 1.0, true);
  EXPECT_NEAR(steps, 60, 2);
}

TEST(FramePacer, LeftAloneMovingThingsGetAtMostThirtyFrames) {
  FramePacer pacer(0.0);
  // Starting at ActiveSeconds puts the whole run beyond the active period that began at time 0.
  int steps = StepsIn(pacer, FramePacer::ActiveSeconds, 2.0, true);
  // Two seconds at 30 a second give 60 steps, plus one for the step at the very start.
  EXPECT_LE(steps, 2 * 30 + 1);
  EXPECT_GE(steps, 2 * 30 - 2);
}

TEST(FramePacer, AStillPictureThinsTheStepsOutAndATouchBringsThemBack) {
  FramePacer pacer(0.0);
  double t = FramePacer::ActiveSeconds + 1.0;
  StepsIn(pacer, t, 2.0, false);
  EXPECT_NEAR(pacer.Interval(t + 2.0), FramePacer::LongestWait, 1e-9);
  EXPECT_LE(StepsIn(pacer, t + 2.0, 1.0, false), 5) << "a few steps a second while nothing moves";
  pacer.NoteInput(t + 3.0);
  EXPECT_EQ(pacer.WaitSeconds(t + 3.0), 0.0);
  EXPECT_NEAR(pacer.Interval(t + 3.0), 1.0 / 60.0, 1e-9);
}

TEST(FramePacer, MotionAfterStillnessReturnsToFullAmbientRate) {
  FramePacer pacer(0.0);
  double t = FramePacer::ActiveSeconds + 1.0;
  StepsIn(pacer, t, 2.0, false);
  pacer.Stepped(t + 2.0, true);
  EXPECT_NEAR(pacer.Interval(t + 2.0), 1.0 / 30.0, 1e-9);
}

TEST(FramePacer, AnUnfinishedPictureGetsTheNextFrameOfTheScreen) {
  FramePacer pacer(0.0);
  double t = FramePacer::ActiveSeconds + 1.0;
  // Repeating one cost lets the pacer's figure settle on it, within the tolerance checked below.
  for (int i = 0; i < 50; ++i) pacer.NoteFrameCost(0.04);  // dear frames: a slow background
  StepsIn(pacer, t, 2.0, false);
  pacer.Unfinished();
  EXPECT_NEAR(pacer.Interval(t + 2.0), 1.0 / FramePacer::ActiveRate, 1e-9);
  pacer.Stepped(t + 2.0, true);
  EXPECT_NEAR(pacer.Interval(t + 2.0), 0.04 / FramePacer::AmbientShare, 1e-6) << "finished, the usual pace";
}

TEST(FramePacer, WaitsNoLongerThanTheLongestWait) {
  FramePacer pacer(0.0);
  pacer.Stepped(100.0, false);
  // The clock stays at 100, so WaitSeconds returns the whole interval with nothing yet elapsed.
  for (int i = 0; i < 20; ++i) pacer.Stepped(100.0, false);
  EXPECT_LE(pacer.WaitSeconds(100.0), FramePacer::LongestWait);
  EXPECT_GT(pacer.WaitSeconds(100.0), FramePacer::LongestWait / 2);
}

TEST(FramePacer, DearFramesKeepTheBackgroundToItsShareOfTheTime) {
  FramePacer pacer(0.0);
  for (int i = 0; i < 50; ++i) pacer.NoteFrameCost(0.02);  // 20 ms a frame
  double t = FramePacer::ActiveSeconds + 1.0;
  // The interval is the frame cost divided by the share, held between 1/30 s and 0.5 s by the two
  // checks that follow.
  EXPECT_NEAR(pacer.Interval(t), 0.02 / FramePacer::AmbientShare, 1e-6);
  for (int i = 0; i < 50; ++i) pacer.NoteFrameCost(0.001);  // cheap frames: the 30 a second cap
  EXPECT_NEAR(pacer.Interval(t), 1.0 / 30.0, 1e-6);
  for (int i = 0; i < 50; ++i) pacer.NoteFrameCost(1.0);  // however dear: two steps a second
  EXPECT_NEAR(pacer.Interval(t), 0.5, 1e-6);
  pacer.NoteInput(t);
  EXPECT_NEAR(pacer.Interval(t), 1.0 / 60.0, 1e-9) << "a touch is answered at full rate";
}

}  // namespace
