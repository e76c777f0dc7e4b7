/*
 * Checks where log entries go: into the innermost capture while one is alive, otherwise to
 * standard error. Each entry keeps its level, its message and the object it is about. The tests
 * write through the static log calls and read back what the capture or the error stream received.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include "support/platform_fixtures.h"

namespace {
using namespace Platform;

class LogTest : public TestSupport::EngineTest {};

TEST_F(LogTest, ACaptureKeepsEveryLevelWithItsContext) {
  GameObject& piece = engine.ActiveScene().CreateObject("Piece 3");
  LogCapture log;
  Log::Info("loaded");
  Log::Warning("slow frame");
  Log::Error("bad shape", &piece);

  // Stops the test here if an entry is missing, before the lines below index into the list.
  ASSERT_EQ(log.Entries().size(), 3u);
  EXPECT_EQ(log.Entries()[0].level, LogLevel::Information);
  EXPECT_EQ(log.Entries()[1].level, LogLevel::Warning);
  EXPECT_EQ(log.Entries()[2].level, LogLevel::Error);
  EXPECT_EQ(log.Entries()[0].context, nullptr);
  EXPECT_EQ(log.Entries()[2].context, &piece);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "slow"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "slow"));

  engine.DestroyImmediate(piece);
  // The name has to be kept in the entry itself, because the context pointer no longer leads to an
  // object.
  EXPECT_EQ(log.Entries()[2].contextName, "Piece 3") << "the entry still names a destroyed object";
  log.Clear();
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LogTest, NestedCapturesHandTheOutputBack) {
  LogCapture outer;
  {
    // The inner capture takes the output only until this block ends; its destruction gives the
    // output back to the outer one, which never sees the inner message.
    LogCapture inner;
    Log::Info("inner");
    EXPECT_EQ(inner.Entries().size(), 1u);
  }
  Log::Info("outer");
  ASSERT_EQ(outer.Entries().size(), 1u);
  EXPECT_EQ(outer.Entries()[0].message, "outer");
}

TEST_F(LogTest, WithoutACaptureEntriesGoToStandardErrorWithLevelAndContext) {
  GameObject& piece = engine.ActiveScene().CreateObject("Board");
  // No capture is alive in this test, so the entry takes the default way out.
  testing::internal::CaptureStderr();
  Log::Warning("odd size", &piece);
  std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(written, "[warning] odd size (Board)\n");
}

}  // namespace
