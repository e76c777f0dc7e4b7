/*
 * Checks a key-value settings store kept in a JSON file, and the file helpers for atomic writes,
 * limited reads and numbered copies. Most store tests open a second SettingsStore on the same
 * path, because only a fresh instance shows what really reached the disk. Damaged or unreadable
 * files are put in place first, and the log is captured to see what is reported and how often. The
 * file tests count the entries of the folder afterwards, so a leftover temporary file makes them
 * fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <nlohmann/json.hpp>
#include <thread>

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
  // Built from folder, which must therefore be declared first. Nothing in the fixture makes the
  // data folder.
  fs::path file = folder / "data/settings.json";
};

// A key holds a value of one kind. Asking for the other kind gives the caller's default and
// converts nothing, so "level" read as a string gives "x", not "13".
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
  // Deleting a key that is not there has no effect on the others.
  store.DeleteKey("missing");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  EXPECT_EQ(SettingsStore(file).GetInt("a", -1), -1) << "the delete is written through";

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(SettingsStore(file).HasKey("c"));
}

// The first engine is gone before the second is made, so the values can only have come through the
// file.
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

// A file that does not parse to an object counts as damaged: the store starts empty, reports one
// error naming the file and keeps the old bytes beside it under .corrupt.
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
  // Checked again after the save, because that write must replace only the settings file and leave
  // the copy as it was.
  EXPECT_EQ(ReadFile(folder / "data/settings.json.corrupt"), GetParam());
}

// "[1, 2]" is valid JSON but no object, so parsing without an error is not enough for a file to be
// accepted.
INSTANTIATE_TEST_SUITE_P(Files, CorruptSettingsTest,
                         testing::Values("{\"level\": 3", "[1, 2]", "", "\x01\xff garbage"));

TEST_F(SettingsTest, ValuesOfOtherTypesAreIgnoredWithAWarning) {
  folder.Write("data/settings.json", R"({"level": 3, "volume": 0.5, "name": "Bo"})");
  LogCapture log;
  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("level"), 3);
  EXPECT_EQ(store.GetString("name"), "Bo");
  // 0.5 is neither a whole number nor a string, so the key counts as absent although the file has
  // it.
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "volume"));
}

class FilesTest : public testing::Test {
 protected:
  TestSupport::TempFolder folder;
};

// The missing parent folders are made by the write itself, and the second write replaces the first
// file.
TEST_F(FilesTest, AnAtomicWriteLeavesOnlyTheNewFile) {
  fs::path file = folder / "deep/er/save.json";
  ASSERT_TRUE(Files::WriteAtomic(file, "first"));
  ASSERT_TRUE(Files::WriteAtomic(file, "second"));
  EXPECT_EQ(Files::ReadText(file), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

// The new text must be complete in a temporary file before it takes the target's place; writing
// straight into the target would already have destroyed "old" when the error came.
TEST_F(FilesTest, AFailedWriteLeavesTheOldContent) {
  fs::path file = folder.Write("save.json", "old");
  // A file size limit fails the write itself, also for root, whom permissions do not stop.
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write returns an error instead, and that is the path under test.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = before;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one back afterwards without special rights.
  tight.rlim_cur = 2;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  std::string error;
  // The limit holds for the whole process, so nothing but this call runs under it; the checks wait
  // until limit and signal are restored, as a failing one may need to write output.
  const bool written = Files::WriteAtomic(file, "new and longer", &error);
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_THAT(error, HasSubstr("save.json"));
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1) << "no temp file left";
}

// Here the text itself can be written and it is putting it in place that fails, since a file
// cannot replace a directory. The one entry left must be the directory.
TEST_F(FilesTest, WritingOverADirectoryFailsAndCleansUp) {
  fs::path target = folder / "taken";
  fs::create_directory(target);
  std::string error;
  EXPECT_FALSE(Files::WriteAtomic(target, "text", &error));
  EXPECT_THAT(error, HasSubstr(target.string()));
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1) << "no temp file left";
}

TEST_F(FilesTest, ReadErrorsNameTheFile) {
  // One path does not exist and the other exists but is a folder; both give no text and an error
  // with the path in it.
  for (fs::path bad : {folder / "missing.json", folder.Path()}) {
    std::string error;
    EXPECT_EQ(Files::ReadText(bad, &error), std::nullopt) << bad;
    EXPECT_THAT(error, HasSubstr(bad.string()));
  }
}

// A pipe nobody writes to would block its reader, and an endless device would never come to its
// end. The kind of file must therefore be checked before reading, or this test would hang rather
// than fail.
TEST_F(FilesTest, OnlyRegularFilesOfAtMostTheLimitAreRead) {
  using TestSupport::NotAFile;
  for (NotAFile kind : {NotAFile::Folder, NotAFile::Pipe, NotAFile::EndlessDevice}) {
    fs::path bad = folder / (std::string("bad-") + std::to_string(static_cast<int>(kind)));
    ASSERT_TRUE(TestSupport::MakeNotAFile(bad, kind)) << TestSupport::Describe(kind);
    std::string error;
    EXPECT_EQ(Files::ReadText(bad, &error), std::nullopt) << TestSupport::Describe(kind);
    EXPECT_THAT(error, HasSubstr(bad.string()));
    EXPECT_THAT(error, HasSubstr("not a regular file"));
  }
  fs::path big = folder.Write("big.json", "");
  fs::resize_file(big, Files::MaxReadBytes + 1);  // sparse: costs no disk
  std::string error;
  EXPECT_EQ(Files::ReadText(big, &error), std::nullopt);
  EXPECT_THAT(error, HasSubstr("larger than 16 MB"));
  // Shrinks the file by one byte, from just over the limit to exactly on it.
  fs::resize_file(big, Files::MaxReadBytes);
  EXPECT_EQ(Files::ReadText(big)->size(), Files::MaxReadBytes) << "the limit itself is allowed";
}

// The first copy takes the plain suffix, and later ones add .1, .2 and so on, taking the first
// name not yet in use. Each copy keeps the text the file had when it was made.
TEST_F(FilesTest, CopiesAreNumberedAndNeverReplaced) {
  fs::path file = folder.Write("saves.json", "one");
  EXPECT_EQ(Files::KeepCopy(file, ".corrupt"), folder / "saves.json.corrupt");
  folder.Write("saves.json", "two");
  EXPECT_EQ(Files::KeepCopy(file, ".corrupt"), folder / "saves.json.corrupt.1");
  folder.Write("saves.json", "three");
  EXPECT_EQ(Files::KeepCopy(file, ".corrupt"), folder / "saves.json.corrupt.2");
  EXPECT_EQ(ReadFile(folder / "saves.json.corrupt"), "one");
  EXPECT_EQ(ReadFile(folder / "saves.json.corrupt.1"), "two");
  EXPECT_EQ(ReadFile(folder / "saves.json.corrupt.2"), "three");
  std::string error;
  ASSERT_TRUE(TestSupport::MakeNotAFile(folder / "pipe", TestSupport::NotAFile::Pipe));
  // Copying a pipe's content would mean reading it, so it is refused with an error, and no empty
  // copy is left behind.
  EXPECT_EQ(Files::KeepCopy(folder / "pipe", ".corrupt", &error), std::nullopt);
  EXPECT_THAT(error, HasSubstr("pipe"));
  EXPECT_FALSE(fs::exists(folder / "pipe.corrupt"));
}

// With a shared temporary name, one writer could move the other's half-written file into place, or
// find its own already gone. Two texts of one repeated letter each make a mix easy to see.
TEST_F(FilesTest, TwoWritersOfOneFileNeverShareATempFile) {
  fs::path file = folder / "saves.json";
  // Both threads count into this, so it has to be atomic; the checks run on the main thread after
  // the joins.
  std::atomic<int> failures{0};
  auto writer = [&](const std::string& text) {
    for (int i = 0; i < 200; ++i)
      if (!Files::WriteAtomic(file, text)) ++failures;
  };
  std::thread first(writer, std::string(5000, 'a'));
  std::thread second(writer, std::string(5000, 'b'));
  first.join();
  second.join();
  EXPECT_EQ(failures, 0);
  const std::string last = ReadFile(file);
  EXPECT_TRUE(last == std::string(5000, 'a') || last == std::string(5000, 'b')) << "a whole file, never a mix";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1) << "no temp file left";
}

TEST_F(SettingsTest, WholeNumbersInAnyFormReadAndOtherKindsAreKeptForTheNextWrite) {
  folder.Write("data/settings.json",
               R"({"Mute Music": 1.0, "Mute Sound": "1", "volume": 0.5, "later": [1, {"a": 2}]})");
  // Must exist before the store, so that warnings given while loading are captured too.
  LogCapture log;
  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("Mute Music"), 1);
  // The value is the string "1", not a number, so the default of 0 comes back. Reading it twice
  // shows that the warning is not repeated.
  EXPECT_EQ(store.GetInt("Mute Sound"), 0);
  EXPECT_EQ(store.GetInt("Mute Sound"), 0);
  int warnings = 0;
  for (const auto& entry : log.Entries())
    warnings += entry.message.find("\"Mute Sound\" holds \"1\"") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1) << "a value of the wrong kind is named once";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, file.string()));
  store.SetString("language", "english");
  // Compares parsed values, so key order and spacing do not matter, and 1 equals 1.0. The entries
  // the store cannot use must survive a write caused by another key.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(file)),
            nlohmann::json::parse(R"({"Mute Music": 1, "Mute Sound": "1", "volume": 0.5, "later": [1, {"a": 2}],
                                      "language": "english"})"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Each round damages the file again after the last save repaired it, so three copies pile up. The
// third text repeats a key, which is refused as damage rather than settled by letting the last
// value win.
TEST_F(SettingsTest, EveryDamagedFileGetsACopyOfItsOwn) {
  const std::string broken[] = {"{ first", "[\"second\"]", "{\"a\": 1, \"a\": 2}"};
  LogCapture log;
  for (const std::string& text : broken) {
    folder.Write("data/settings.json", text);
    SettingsStore(file).SetInt("level", 1);
  }
  EXPECT_EQ(ReadFile(folder / "data/settings.json.corrupt"), broken[0]);
  EXPECT_EQ(ReadFile(folder / "data/settings.json.corrupt.1"), broken[1]);
  EXPECT_EQ(ReadFile(folder / "data/settings.json.corrupt.2"), broken[2]);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "twice"));
}

// If the old content can be neither read nor copied, saving over it would lose it for good. The
// store then works in memory only, and says so in a single error although two values are set.
TEST_F(SettingsTest, AFileThatCannotBeReadOrCopiedIsNeverWrittenOver) {
  using TestSupport::NotAFile;
  for (NotAFile kind : {NotAFile::Unreadable, NotAFile::Folder, NotAFile::Pipe, NotAFile::EndlessDevice}) {
    SCOPED_TRACE(TestSupport::Describe(kind));
    // Clears what the previous kind left, as each one is made at the same path.
    fs::remove_all(folder / "data");
    fs::create_directories(folder / "data");
    ASSERT_TRUE(TestSupport::MakeNotAFile(file, kind));
    // Looks at the entry itself without following a link, so replacing a link with a regular file
    // would show up as a change of type.
    const auto type = fs::symlink_status(file).type();
    LogCapture log;
    SettingsStore store(file);
    store.SetInt("Mute Music", 1);
    store.SetString("language", "english");
    EXPECT_EQ(store.GetInt("Mute Music"), 1) << "kept in memory";
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << "said once";
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory"));
    EXPECT_EQ(fs::symlink_status(file).type(), type) << "not written over";
    EXPECT_FALSE(fs::exists(folder / "data/settings.json.corrupt"));
  }
}

// Between HoldWrites and ReleaseWrites, reads see the new values while the file keeps the old
// ones. The release writes both changes together.
TEST_F(SettingsTest, HeldChangesAreWrittenOnceAtTheRelease) {
  SettingsStore store(file);
  store.SetInt("kept", 1);
  store.HoldWrites();
  store.SetString("language", "de");
  store.SetInt("kept", 2);
  EXPECT_EQ(store.GetString("language"), "de") << "a held change is read back at once";
  EXPECT_EQ(SettingsStore(file).GetInt("kept"), 1) << "the file waits while held";
  EXPECT_FALSE(SettingsStore(file).HasKey("language"));

  store.ReleaseWrites();
  SettingsStore reread(file);
  EXPECT_EQ(reread.GetString("language"), "de");
  EXPECT_EQ(reread.GetInt("kept"), 2);

  // Released again with nothing changed: the file is not written (a removed file stays away).
  fs::remove(file);
  // Removing the file first makes a needless write visible: had the release written anyway, the
  // file would be back.
  store.HoldWrites();
  store.ReleaseWrites();
  EXPECT_FALSE(fs::exists(file));
  store.SetInt("kept", 3);
  EXPECT_EQ(SettingsStore(file).GetInt("kept"), 3) << "after the release each change is written through";
}

}  // namespace
