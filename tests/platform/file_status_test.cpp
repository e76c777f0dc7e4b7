/*
 * Checks what the file helpers answer about paths, against real entries in a temporary folder.
 * Each test starts from the same four entries: a file, a folder, a link that leads to the file and
 * a link that leads nowhere. Looking at a path, making folders and listing names are tried on
 * these, with the failing cases beside the working ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files.h"
#include "support/platform_fixtures.h"

namespace {
using Platform::Files;
namespace fs = std::filesystem;

class FileStatusTest : public testing::Test {
 protected:
  void SetUp() override {
    folder.Write("plain.txt", "x");
    fs::create_directory(folder / "sub");
    fs::create_symlink(folder / "plain.txt", folder / "link");
    // Nothing named gone is ever created, so this link is an entry of its own without a target.
    fs::create_symlink(folder / "gone", folder / "dangling");
  }
  TestSupport::TempFolder folder;
};

TEST_F(FileStatusTest, TellsWhatIsAtAPath) {
  // The answers are listed apart because one does not give the others: dangling is neither absent
  // nor existing. For link, Exists and IsRegularFile speak of the target. A path below a plain
  // file counts as absent, not as a problem.
  struct Case {
    std::string name;
    bool absent, exists, regular;
  };
  // A dangling link is something to keep (not absent) but leads nowhere (does not exist).
  const Case cases[] = {
      {"plain.txt", false, true, true},  {"sub", false, true, false},     {"link", false, true, true},
      {"dangling", false, false, false}, {"missing", true, false, false}, {"plain.txt/below", true, false, false},
  };
  for (const Case& c : cases) {
    const fs::path path = folder / c.name;
    std::string problem;
    EXPECT_EQ(Files::Absent(path, &problem), c.absent) << c.name;
    EXPECT_EQ(problem, "") << c.name << ": a path that can be looked at has no problem";
    EXPECT_EQ(Files::Exists(path), c.exists) << c.name;
    EXPECT_EQ(Files::IsRegularFile(path), c.regular) << c.name;
  }
}

TEST_F(FileStatusTest, AnEntryThatCannotBeLookedAtIsNotAbsent) {
  // The target is relative to the link's own folder, so the link leads to itself and never
  // resolves.
  fs::create_symlink("loop", folder / "loop");
  // Both fail the look itself, for root too: a link that loops on the way, a name too long.
  for (const fs::path& path : {folder / "loop/save.json", folder / std::string(300, 'n')}) {
    std::string problem;
    // Not absent is the cautious answer: a caller that takes absent to mean free to write must not
    // get it when the look failed.
    EXPECT_FALSE(Files::Absent(path, &problem)) << path;
    EXPECT_NE(problem, "") << path << ": the reason it could not be looked at";
  }
}

TEST_F(FileStatusTest, MakesNestedFoldersAndRefusesAFileInTheWay) {
  EXPECT_TRUE(Files::MakeFolders(folder / "a/b/c"));
  EXPECT_TRUE(fs::is_directory(folder / "a/b/c"));
  EXPECT_TRUE(Files::MakeFolders(folder / "a/b")) << "an existing folder is fine";
  std::string error;
  EXPECT_FALSE(Files::MakeFolders(folder / "plain.txt/c", &error));
  EXPECT_NE(error.find("plain.txt"), std::string::npos) << error;
  // The refusal must leave the file that stood in the way as it was.
  EXPECT_EQ(TestSupport::ReadFile(folder / "plain.txt"), "x");
}

TEST_F(FileStatusTest, ListsEveryNameButTheDotEntries) {
  std::vector<std::string> names = Files::FolderNames(folder.Path());
  // A folder's entries come in no set order, so they are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dangling", "link", "plain.txt", "sub"}));
  // A missing folder and a plain file both give an empty list, so a caller cannot tell them from
  // an empty folder by this result.
  EXPECT_TRUE(Files::FolderNames(folder / "missing").empty());
  EXPECT_TRUE(Files::FolderNames(folder / "plain.txt").empty());
}

}  // namespace
