/*
 * Checks that a background writer keeps its order, replaces waiting texts, reports failures and
 * finishes its work before it goes away. An in-memory disk supplies the write function and can
 * hold the writer inside its first write, so a test can queue more behind it at a known moment.
 * The tests then let go and wait through Flush or the destructor; only after that wait do they
 * read what landed, without taking the lock.
 */
#include "platform/background_writer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {
using Platform::BackgroundWriter;

// The callable owns its copy of the text, so it stays valid after the Write call that took it has
// returned.
BackgroundWriter::MakeText Text(std::string text) {
  return [text] { return text; };
}

// Records what lands; holds the writer inside its first write until let go.
struct Disk {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<std::string, std::string>> landed;
  bool writing = false;
  bool held = true;
  std::string failFor;

  // The function refers to this Disk, so the disk must outlive the writer; each test declares it
  // first.
  BackgroundWriter::WriteFile Writer() {
    return [this](const std::filesystem::path& path, const std::string& text, std::string* error) {
      std::unique_lock lock(mutex);
      writing = true;
      changed.notify_all();
      // Waiting releases the mutex, which LetGo needs to open the gate. Once open it stays open,
      // so later writes pass straight through.
      changed.wait(lock, [this] { return !held; });
      if (path.string() == failFor) {
        *error = "no room on the disk";
        return false;
      }
      landed.emplace_back(path.string(), text);
      return true;
    };
  }
  void WaitUntilWriting() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return writing; });
  }
  void LetGo() {
    std::lock_guard lock(mutex);
    held = false;
    changed.notify_all();
  }
};

TEST(BackgroundWriterTest, WritesLandInOrderAndAWaitingOneIsReplacedOnlyByTheNextOfItsFile) {
  Disk disk;
  BackgroundWriter writer(disk.Writer());
  writer.Write("a", Text("1"));
  disk.WaitUntilWriting();  // "1" is being written: what follows waits
  writer.Write("a", Text("2"));
  writer.Write("b", Text("x"));
  writer.Write("a", Text("3"));
  writer.Write("a", Text("4"));  // replaces "3", the last one waiting; "2" must still land before "x"
  disk.LetGo();
  writer.Flush();
  using Landed = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(disk.landed, (Landed{{"a", "1"}, {"a", "2"}, {"b", "x"}, {"a", "4"}}));
  auto outcomes = writer.TakeOutcomes();
  ASSERT_EQ(outcomes.size(), 4u);
  for (const auto& outcome : outcomes) EXPECT_TRUE(outcome.ok) << outcome.path;
  EXPECT_TRUE(writer.TakeOutcomes().empty()) << "each outcome is taken once";
}

TEST(BackgroundWriterTest, AFailedWriteIsReportedAndLaterOnesStillLand) {
  Disk disk;
  disk.failFor = "full";
  // Opens the gate beforehand; otherwise Flush would wait for a write that never ends.
  disk.LetGo();
  BackgroundWriter writer(disk.Writer());
  writer.Write("full", Text("lost"));
  writer.Write("fine", Text("kept"));
  writer.Flush();
  auto outcomes = writer.TakeOutcomes();
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_FALSE(outcomes[0].ok);
  EXPECT_EQ(outcomes[0].error, "no room on the disk");
  EXPECT_TRUE(outcomes[1].ok);
  EXPECT_EQ(disk.landed, (std::vector<std::pair<std::string, std::string>>{{"fine", "kept"}}));
}

TEST(BackgroundWriterTest, GoingAwayWaitsForEveryWriteAskedFor) {
  Disk disk;
  {
    BackgroundWriter writer(disk.Writer());
    writer.Write("a", Text("1"));
    disk.WaitUntilWriting();
    writer.Write("b", Text("2"));
    // Has to come before the end of the block, where the destructor waits for both writes and
    // would otherwise never return.
    disk.LetGo();
  }
  EXPECT_EQ(disk.landed, (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", "2"}}));
}

}  // namespace
