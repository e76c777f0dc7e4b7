/*
 * Runs coroutines on a host component and steps the engine frame by frame to see when they resume
 * and when their frames are freed. A sequence runs inside StartSequence up to its first wait;
 * after that, engine frames resume it once its wait is over. Small coroutines report through a
 * journal or a frame number, and a sentinel in the coroutine frame writes a line when that frame
 * is destroyed. The stopping tests rely on that line to tell a freed sequence from one that merely
 * stays silent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/log.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;
using testing::Contains;
using testing::Not;
using TestSupport::FrameSentinel;
using TestSupport::Journal;
using TestSupport::SequenceHost;

// Leaves resumedAt untouched until the wait is over, so the -1 the tests put there means "not
// resumed yet". The pointers are kept in the coroutine frame, so what they point to must outlive
// the frames that are run.
Sequence WaitOnce(double seconds, const Time* time, long* resumedAt) {
  co_await Wait(seconds);
  *resumedAt = time->FrameCount();
}

Sequence WaitRealtimeOnce(double seconds, const Time* time, long* resumedAt) {
  co_await WaitRealtime(seconds);
  *resumedAt = time->FrameCount();
}

// The name is taken by value because the coroutine reads it again after its waits. A reference
// would dangle, as the caller's temporary string is gone once the starting statement ends.
Sequence Steps(Journal* journal, std::string name) {
  FrameSentinel sentinel{journal};
  journal->push_back(name + " begin");
  co_await NextFrame();
  journal->push_back(name + " one");
  co_await Wait(10);
  journal->push_back(name + " end");
}

class SequencesTest : public TestSupport::EngineTest {
 protected:
  // Set up while the fixture is being constructed. This works because engine belongs to the base
  // class and is therefore complete before this member is initialised.
  SequenceHost& host = engine.ActiveScene().CreateObject("Host").AddComponent<SequenceHost>();
};

TEST_F(SequencesTest, RunsAtOnceUpToItsFirstWait) {
  host.StartSequence(Steps(&journal, "s"));
  EXPECT_EQ(journal, (Journal{"s begin"}));
  EXPECT_EQ(host.RunningSequenceCount(), 1);
  engine.Frame(0.1);
  EXPECT_EQ(journal, (Journal{"s begin", "s one"}));
}

struct WaitCase {
  double frameSeconds;
  double waitSeconds;
  int framesBeforeStart;
  long expectedFrame;  // the frame count at which it resumes
};

class SequenceWaitTest : public SequencesTest, public testing::WithParamInterface<WaitCase> {};

// Time is counted from the frame at which the sequence started, so frames run beforehand shift the
// result but do not shorten the wait.
TEST_P(SequenceWaitTest, ResumesOnTheFirstFrameThatReachesTheWaitsEnd) {
  const WaitCase& c = GetParam();
  Frames(c.framesBeforeStart, c.frameSeconds);
  long resumedAt = -1;
  host.StartSequence(WaitOnce(c.waitSeconds, &engine.GetTime(), &resumedAt));
  // Runs three frames beyond the expected one, so a slightly late resume shows up with its own
  // number instead of as -1. For the case {0.1, 0.3, 4, 7} that is 7 - 4 + 3 = 6 frames after the
  // first 4.
  Frames(static_cast<int>(c.expectedFrame - c.framesBeforeStart) + 3, c.frameSeconds);
  EXPECT_EQ(resumedAt, c.expectedFrame);
}

// A wait that ends between two frames rounds up: 0.6 s at 0.25 s a frame is 2.4 frames, so it
// resumes on frame 3. With 10 frames run first, 0.5 s at 1/60 s takes 30 more and ends on frame
// 40.
INSTANTIATE_TEST_SUITE_P(Waits, SequenceWaitTest,
                         testing::Values(WaitCase{0.25, 0.5, 0, 2}, WaitCase{0.25, 0.6, 0, 3},
                                         WaitCase{0.25, 0.0, 0, 1},  // never in the frame it began
                                         WaitCase{0.1, 0.3, 4, 7},   // 0.1 steps do not add up exactly
                                         WaitCase{1.0 / 60, 1.0, 0, 60}, WaitCase{1.0 / 60, 0.5, 10, 40}));

// The real-time wait is due after 0.5 / 0.25 = 2 frames whatever the scale, while scaled time
// stands still through all ten.
TEST_F(SequencesTest, TimeScaleZeroHoldsScaledWaitsButNotRealtimeOnes) {
  long scaled = -1, realtime = -1;
  engine.GetTime().SetTimeScale(0);
  host.StartSequence(WaitOnce(0.5, &engine.GetTime(), &scaled));
  host.StartSequence(WaitRealtimeOnce(0.5, &engine.GetTime(), &realtime));
  Frames(10, 0.25);
  EXPECT_EQ(scaled, -1);
  EXPECT_EQ(realtime, 2);

  // At half speed each 0.25 s frame adds 0.125 s of scaled time, so the held wait needs 4 more
  // frames after the first 10 and resumes on frame 14.
  engine.GetTime().SetTimeScale(0.5f);
  Frames(10, 0.25);
  EXPECT_EQ(scaled, 14);
}

TEST_F(SequencesTest, NextFrameResumesEveryFrame) {
  std::vector<long> frames;
  // The lambda takes its data as parameters, which are copied into the coroutine frame. Captures
  // would live in the lambda object, a temporary that is gone before the first resume.
  host.StartSequence([](const Time* time, std::vector<long>* out) -> Sequence {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame();
      out->push_back(time->FrameCount());
    }
  }(&engine.GetTime(), &frames));
  Frames(5);
  EXPECT_EQ(frames, (std::vector<long>{1, 2, 3}));
  EXPECT_EQ(host.RunningSequenceCount(), 0);
}

// The order is that of starting across all components. Going component by component would give a,
// c, b, since the host owns both a and c.
TEST_F(SequencesTest, DueSequencesResumeInTheOrderTheyStarted) {
  host.StartSequence(Steps(&journal, "a"));
  auto& other = engine.ActiveScene().CreateObject("Other").AddComponent<SequenceHost>();
  other.StartSequence(Steps(&journal, "b"));
  host.StartSequence(Steps(&journal, "c"));
  journal.clear();
  engine.Frame(0.1);
  EXPECT_EQ(journal, (Journal{"a one", "b one", "c one"}));
}

// After one frame all three stand in their ten-second wait. Stopping the host's two frees their
// frames within the call, and the sequence on the other component must not notice.
TEST_F(SequencesTest, StopAllAbandonsThemAtTheirWaitAndFreesTheirFrames) {
  auto& other = engine.ActiveScene().CreateObject("Other").AddComponent<SequenceHost>();
  host.StartSequence(Steps(&journal, "a"));
  host.StartSequence(Steps(&journal, "b"));
  other.StartSequence(Steps(&journal, "c"));
  engine.Frame(0.1);
  journal.clear();

  host.StopAllSequences();

  EXPECT_EQ(journal, (Journal{"frame destroyed", "frame destroyed"}));
  EXPECT_EQ(host.RunningSequenceCount(), 0);
  EXPECT_EQ(other.RunningSequenceCount(), 1);
  // Ten seconds at 0.1 s a frame is about 100 frames, so 120 are enough for c to finish.
  Frames(120, 0.1);
  EXPECT_EQ(journal, (Journal{"frame destroyed", "frame destroyed", "c end", "frame destroyed"}));
}

TEST_F(SequencesTest, StopSequenceEndsOnlyTheOneWithThatId) {
  int first = host.StartSequence(Steps(&journal, "a"));
  int second = host.StartSequence(Steps(&journal, "b"));
  EXPECT_NE(first, second);
  journal.clear();

  host.StopSequence(first);

  EXPECT_EQ(journal, (Journal{"frame destroyed"}));
  EXPECT_FALSE(engine.Sequences().IsRunning(first));
  EXPECT_TRUE(engine.Sequences().IsRunning(second));
  engine.Frame(0.1);
  EXPECT_EQ(journal, (Journal{"frame destroyed", "b one"}));
}

TEST_F(SequencesTest, ASequenceCanStopItselfById) {
  int id = 0;
  // StartSequence runs the body up to its first wait before it returns the id. The body therefore
  // gets a pointer and reads it only after NextFrame, when id has been assigned.
  id = host.StartSequence([](SequenceHost* h, const int* self, Journal* j) -> Sequence {
    FrameSentinel sentinel{j};
    co_await NextFrame();
    // The frame cannot be freed while its own code is running. The body goes on to its next wait
    // and is dropped there, so the line after that wait is never reached.
    h->StopSequence(*self);
    co_await NextFrame();
    j->push_back("resumed after stop");
  }(&host, &id, &journal));
  Frames(3);
  EXPECT_EQ(journal, (Journal{"frame destroyed"}));
  EXPECT_FALSE(engine.Sequences().IsRunning(id));
}

enum class SelfStop { StopAll, Deactivate, DestroyImmediate };

struct SelfStopCase {
  SelfStop how;
  // When false, the stop happens while StartSequence is still on the stack; when true, it happens
  // while a frame is resuming the sequence.
  bool afterFirstWait;
};

class SequenceSelfStopTest : public SequencesTest, public testing::WithParamInterface<SelfStopCase> {};

// After the DestroyImmediate case host points to a destroyed component, so nothing below the
// switch may use it.
Sequence StopsItself(SequenceHost* host, SelfStopCase c, Journal* journal) {
  FrameSentinel sentinel{journal};
  if (c.afterFirstWait) co_await NextFrame();
  switch (c.how) {
    case SelfStop::StopAll:
      host->StopAllSequences();
      break;
    case SelfStop::Deactivate:
      host->GetGameObject().SetActive(false);
      break;
    case SelfStop::DestroyImmediate:
      host->GetEngine().DestroyImmediate(host->GetGameObject());
      break;
  }
  journal->push_back("rest of the step");  // a step is never cut short
  co_await NextFrame();
  journal->push_back("resumed after stop");
}

TEST_P(SequenceSelfStopTest, StoppingItsOwnComponentFromInsideIsSafe) {
  host.StartSequence(StopsItself(&host, GetParam(), &journal));
  Frames(4);
  // Only the journal is checked, since in the DestroyImmediate cases the fixture's host no longer
  // exists.
  EXPECT_EQ(journal, (Journal{"rest of the step", "frame destroyed"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, SequenceSelfStopTest,
                         testing::Values(SelfStopCase{SelfStop::StopAll, false}, SelfStopCase{SelfStop::StopAll, true},
                                         SelfStopCase{SelfStop::Deactivate, false},
                                         SelfStopCase{SelfStop::Deactivate, true},
                                         SelfStopCase{SelfStop::DestroyImmediate, false},
                                         SelfStopCase{SelfStop::DestroyImmediate, true}));

// StopAllSequences must cover only what was running when it was called, so the sequence started
// right after it lives on. "fresh begin" comes before "frame destroyed" because the old body is
// still running until its next wait.
TEST_F(SequencesTest, ASequenceCanStopItsComponentAndStartAFreshOne) {
  host.StartSequence([](SequenceHost* h, Journal* j) -> Sequence {
    FrameSentinel sentinel{j};
    co_await NextFrame();
    h->StopAllSequences();
    h->StartSequence(Steps(j, "fresh"));
    co_await NextFrame();
    j->push_back("old resumed");
  }(&host, &journal));
  Frames(3);
  EXPECT_EQ(journal, (Journal{"fresh begin", "frame destroyed", "fresh one"}));
  EXPECT_EQ(host.RunningSequenceCount(), 1);
}

// Throwing after a wait makes the exception surface inside Frame, where it must not escape and end
// the test. The second frame shows that the sequence is neither resumed nor logged again.
TEST_F(SequencesTest, AFailingSequenceIsLoggedWithItsObjectAndDropped) {
  LogCapture log;
  host.StartSequence([]() -> Sequence {
    co_await NextFrame();
    throw std::runtime_error("bad move");
  }());
  Frames(2);
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_THAT(log.Entries()[0].message, testing::HasSubstr("bad move"));
  EXPECT_EQ(log.Entries()[0].contextName, "Host");
  EXPECT_EQ(host.RunningSequenceCount(), 0);
}

// Steps is called before StartSequence can refuse its result, so making a sequence must not run
// any of its body.
TEST_F(SequencesTest, ASequenceCannotStartOnAnInactiveObject) {
  LogCapture log;
  host.GetGameObject().SetActive(false);
  host.StartSequence(Steps(&journal, "s"));
  EXPECT_THAT(journal, Not(Contains("s begin")));
  EXPECT_EQ(host.RunningSequenceCount(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive object Host"));
}

}  // namespace
