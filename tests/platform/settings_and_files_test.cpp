#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;
using testing::HasSubstr;
using TestSupport::ReadFile;
namespace fs = std::filesystem;

class SettingsTest : public testing::Test {
 protected:
  TestSupport::TempFolder folder;
  fs::path file = folder / "data/settings.json";
};

TEST_F(SettingsTest, KeepsIntsAndStrings) {
  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("level", -1), -1);
  EXPECT_EQ(store.GetString("name", "none"), "none");
  store.SetInt("level", 12);
  store.SetString("name", "Ada");
  store.SetInt("level", 13);
  EXPECT_EQ(store.GetInt("level"), 13);
  EXPECT_EQ(store.GetString("name"), "Ada");
  EXPECT_EQ(store.GetInt("name", 7), 7) << "a string is no int";
  EXPECT_EQ(store.GetString("level", "x"), "x");
}

TEST_F(SettingsTest, DeletesOneKeyOrAll) {
  SettingsStore store(file);
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.SetString("c", "three");
  store.DeleteKey("a");
  store.DeleteKey("missing");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  EXPECT_EQ(SettingsStore(file).GetInt("a", -1), -1) << "the delete is written through";

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(SettingsStore(file).HasKey("c"));
}

TEST_F(SettingsTest, PersistsAcrossInstancesInTheDataFolder) {
  {
    Engine engine({.dataDir = folder / "data"});
    engine.Settings().SetInt("sound", 0);
    engine.Settings().SetString("last", "level07");
  }
  Engine later({.dataDir = folder / "data"});
  EXPECT_EQ(later.Settings().File(), file);
  EXPECT_EQ(later.Settings().GetInt("sound", 1), 0);
  EXPECT_EQ(later.Settings().GetString("last"), "level07");
  EXPECT_FALSE(fs::exists(folder / "data/settings.json.tmp"));
}

class CorruptSettingsTest : public SettingsTest, public testing::WithParamInterface<const char*> {};

TEST_P(CorruptSettingsTest, StartsFromDefaultsAndKeepsACopy) {
  folder.Write("data/settings.json", GetParam());
  LogCapture log;
  SettingsStore store(file);

  EXPECT_EQ(store.GetInt("level", 4), 4);

  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_THAT(log.Entries()[0].message, HasSubstr(file.string()));
  ASSERT_TRUE(fs::exists(folder / "data/settings.json.corrupt"));
  EXPECT_EQ(ReadFile(folder / "data/settings.json.corrupt"), GetParam());
  store.SetInt("level", 5);
  EXPECT_EQ(SettingsStore(file).GetInt("level"), 5) << "the next save replaces the bad file";
  EXPECT_EQ(ReadFile(folder / "data/settings.json.corrupt"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptSettingsTest,
                         testing::Values("{\"level\": 3", "[1, 2]", "", "\x01\xff garbage"));

TEST_F(SettingsTest, ValuesOfOtherTypesAreIgnoredWithAWarning) {
  folder.Write("data/settings.json", R"({"level": 3, "volume": 0.5, "name": "Bo"})");
  LogCapture log;
  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("level"), 3);
  EXPECT_EQ(store.GetString("name"), "Bo");
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "volume"));
}

class FilesTest : public testing::Test {
 protected:
  TestSupport::TempFolder folder;
};

TEST_F(FilesTest, AnAtomicWriteLeavesOnlyTheNewFile) {
  fs::path file = folder / "deep/er/save.json";
  ASSERT_TRUE(Files::WriteAtomic(file, "first"));
  ASSERT_TRUE(Files::WriteAtomic(file, "second"));
  EXPECT_EQ(Files::ReadText(file), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldContent) {
  fs::path file = folder.Write("save.json", "old");
  fs::create_directory(folder / "save.json.tmp");  // a directory in the way of the temp file
  std::string error;
  EXPECT_FALSE(Files::WriteAtomic(file, "new", &error));
  EXPECT_THAT(error, HasSubstr("save.json"));
  EXPECT_EQ(ReadFile(file), "old");
}

TEST_F(FilesTest, WritingOverADirectoryFailsAndCleansUp) {
  fs::path target = folder / "taken";
  fs::create_directory(target);
  std::string error;
  EXPECT_FALSE(Files::WriteAtomic(target, "text", &error));
  EXPECT_THAT(error, HasSubstr(target.string()));
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_FALSE(fs::exists(folder / "taken.tmp"));
}

TEST_F(FilesTest, ReadErrorsNameTheFile) {
  for (fs::path bad : {folder / "missing.json", folder.Path()}) {
    std::string error;
    EXPECT_EQ(Files::ReadText(bad, &error), std::nullopt) << bad;
    EXPECT_THAT(error, HasSubstr(bad.string()));
  }
}

}  // namespace
