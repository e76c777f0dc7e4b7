// The web build flushes the browser's storage from the write listener: it must hear of every
// file the game writes, once the file is complete, and of nothing that failed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analytics/json_lines_file.h"
#include "platform/files.h"
#include "platform/settings_store.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;
using testing::ElementsAre;
using testing::Pair;
namespace fs = std::filesystem;

// What each call saw: the path and the file's content at that moment.
std::vector<std::pair<fs::path, std::string>>& Heard() {
  // Lives outside the fixture because Record is a free function and cannot reach the fixture's
  // members.
  static std::vector<std::pair<fs::path, std::string>> heard;
  return heard;
}

// Reads the file during the call itself, so a listener called too early would leave missing or
// partial text in the list.
void Record(const fs::path& written) { Heard().emplace_back(written, TestSupport::ReadFile(written)); }

class WriteListenerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The list outlasts each test, so entries from the one before are dropped before listening
    // starts.
    Heard().clear();
    Files::SetWriteListener(Record);
  }
  // Keeps writes made by later tests in the same process from reaching Record.
  void TearDown() override { Files::SetWriteListener(nullptr); }
  TestSupport::TempFolder folder;
};

TEST_F(WriteListenerTest, HearsEachAtomicWriteWithTheFileInPlace) {
  fs::path file = folder / "saves.json";
  ASSERT_TRUE(Files::WriteAtomic(file, "first"));
  ASSERT_TRUE(Files::WriteAtomic(file, "second"));
  EXPECT_THAT(Heard(), ElementsAre(Pair(file, "first"), Pair(file, "second")));
}

TEST_F(WriteListenerTest, HearsEverySettingsChange) {
  SettingsStore store(folder / "settings.json");
  store.SetInt("Mute Music", 1);
  store.SetString("language", "English");
  store.DeleteAll();
  // Each of the three changes writes the file at once; the last leaves an empty object.
  ASSERT_EQ(Heard().size(), 3u);
  EXPECT_THAT(Heard().back().second, testing::HasSubstr("{}"));
}

TEST_F(WriteListenerTest, HearsTheKeptCopyOfAnUnreadableFile) {
  fs::path file = folder.Write("settings.json", "not json");
  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("Mute Sound", 0), 0);
  // Reading a value falls back to the default and sets the bad text aside under a new name, which
  // is the one write heard.
  EXPECT_THAT(Heard(), ElementsAre(Pair(folder / "settings.json.corrupt", "not json")));
}

TEST_F(WriteListenerTest, HearsEachLineAppendedToALog) {
  Misc::JsonLinesFile log(folder / "analytics.jsonl");
  ASSERT_TRUE(log.Append("{\"event\":1}"));
  ASSERT_TRUE(log.Append("{\"event\":2}"));
  // Each entry holds the whole file so far, so the first line shows up in both.
  EXPECT_THAT(Heard(),
              ElementsAre(Pair(log.Path(), "{\"event\":1}\n"), Pair(log.Path(), "{\"event\":1}\n{\"event\":2}\n")));
}

TEST_F(WriteListenerTest, HearsNothingOfAFailedWrite) {
  fs::path target = folder / "taken";
  // A directory in the file's place makes the write fail.
  fs::create_directory(target);
  EXPECT_FALSE(Files::WriteAtomic(target, "text"));
  EXPECT_TRUE(Heard().empty());
}

}  // namespace
