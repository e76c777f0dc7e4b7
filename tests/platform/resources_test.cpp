/*
 * Writes small files into a temporary folder and reads them back through a Resources object rooted
 * there. Text assets may come from loose files or from a pack lying beside the folder, and callers
 * get the same names, paths and order either way. Bad input costs the files it touches and is
 * logged as an error, while the rest still loads. Templates and tiles are registered in memory
 * instead and looked up by path or name.
 */
#include "platform/resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/platform_fixtures.h"
#include "support/two_file_pack.h"

namespace {
using namespace std::string_literals;
using namespace Platform;
using testing::ElementsAre;
using testing::HasSubstr;
using namespace std::string_literals;

class ResourcesTest : public testing::Test {
 protected:
  // Declared before resources, whose initializer reads the folder's path; members are built in
  // this order.
  TestSupport::TempFolder folder;
  Resources resources{folder.Path()};
};

std::vector<std::string> Names(const std::vector<TextAsset>& assets) {
  std::vector<std::string> names;
  for (const auto& a : assets) names.push_back(a.name);
  return names;
}

TEST_F(ResourcesTest, LoadAllTextReadsTheFolderInFileNameOrder) {
  // The files are written out of order, so the sorted result has to come from the loader. The
  // nested folder is not entered, and the text file is left out until its extension is asked for.
  folder.Write("Levels/level10.json", "{\"n\":10}");
  folder.Write("Levels/level02.json", "{\"n\":2}");
  folder.Write("Levels/Level01.json", "{\"n\":1}");  // capitals sort first
  folder.Write("Levels/notes.txt", "not a level");
  folder.Write("Levels/Nested/level00.json", "{}");

  auto assets = resources.LoadAllText("Levels");

  EXPECT_THAT(Names(assets), ElementsAre("Level01", "level02", "level10"));
  EXPECT_EQ(assets[1].text, "{\"n\":2}");
  EXPECT_EQ(assets[1].path, folder / "Levels/level02.json");
  EXPECT_THAT(Names(resources.LoadAllText("Levels", ".txt")), ElementsAre("notes"));
}

TEST_F(ResourcesTest, AnUnreadableFileIsSkippedWithAnErrorNamingIt) {
  folder.Write("Levels/a.json", "{}");
  folder.Write("Levels/c.json", "{}");
  // The bad file sorts between two good ones, which shows that the listing goes on past a failure.
  if (!TestSupport::MakeUnreadableFile(folder / "Levels/b.json")) GTEST_SKIP() << "cannot make an unreadable file here";
  LogCapture log;

  auto assets = resources.LoadAllText("Levels");

  EXPECT_THAT(Names(assets), ElementsAre("a", "c"));
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_THAT(log.Entries()[0].message, HasSubstr((folder / "Levels/b.json").string()));
}

TEST_F(ResourcesTest, APackBesideAFolderIsReadAsItsFiles) {
  // The pack's name is made of the folder's name, the extension it stands for and .pack, and it
  // lies next to the folder, not inside it.
  folder.Write("Levels.json.pack", TestSupport::TwoFilePack);
  folder.Write("Levels/level 001.json", "{\"on disk\":1}");  // the pack's file of the same name comes first
  folder.Write("Levels/c.json", "{\"c\":3}");

  auto assets = resources.LoadAllText("Levels");

  // Packed and loose files are sorted together. A space sorts before an underscore, so level 001
  // comes ahead of level_002.
  EXPECT_THAT(Names(assets), ElementsAre("c", "level 001", "level_002"));
  ASSERT_EQ(assets.size(), 3u);
  EXPECT_EQ(assets[0].text, "{\"c\":3}");
  EXPECT_EQ(assets[1].text, "{\"a\":1}");
  // A packed file reports the path it would have on disk, and ReadText accepts such a path even
  // when no file is there.
  EXPECT_EQ(assets[1].path, folder / "Levels/level 001.json");
  EXPECT_EQ(resources.ReadText(folder / "Levels/level_002.json"), "{\"a\":1,\"b\":[2,1]}");
  EXPECT_TRUE(resources.LoadAllText("Levels", ".txt").empty()) << "a pack holds the files of its own extension";
}

TEST_F(ResourcesTest, APackedFileCanBeReadBeforeItsFolderIsListed) {
  folder.Write("Levels.json.pack", TestSupport::TwoFilePack);
  // Nothing has listed the folder yet, so ReadText has to find and open the pack by itself.
  EXPECT_EQ(resources.ReadText(folder / "Levels/level 001.json"), "{\"a\":1}");
  std::string error;
  EXPECT_FALSE(resources.ReadText(folder / "Levels/level_009.json", &error)) << "not in the pack, not on disk";
  EXPECT_THAT(error, HasSubstr("level_009.json"));
  EXPECT_EQ(resources.ReadText(folder / "Levels/level_002.json"), "{\"a\":1,\"b\":[2,1]}");
  EXPECT_THAT(Names(resources.LoadAllText("Levels")), ElementsAre("level 001", "level_002"))
      << "the listing still gives every entry";
}

TEST_F(ResourcesTest, ADamagedPackKeepsTheFilesBeforeTheDamageAndNamesThePack) {
  std::string damaged = TestSupport::TwoFilePack;
  // The replacement has the same length, so the bytes after it keep their places. If the pattern
  // were missing, replace would throw and the test would fail instead of passing on an undamaged
  // pack.
  damaged.replace(damaged.find("\x02]}"), 3, "\x01]}");  // the second file wants a value too many
  folder.Write("Levels.json.pack", damaged);
  LogCapture log;

  auto assets = resources.LoadAllText("Levels");

  // The pack stores level_002 ahead of level 001, the reverse of the listing order, so the file
  // that survives is the one with the later name.
  EXPECT_THAT(Names(assets), ElementsAre("level_002"));
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_THAT(log.Entries()[0].message, HasSubstr((folder / "Levels.json.pack").string()));
  EXPECT_THAT(log.Entries()[0].message, HasSubstr("level 001"));
}

TEST_F(ResourcesTest, AMissingFolderHasNoAssets) { EXPECT_TRUE(resources.LoadAllText("Nowhere").empty()); }

struct Level {
  std::string name;
  static std::shared_ptr<Level> FromAsset(const TextAsset& asset) {
    // A null result means the asset could not be parsed. LoadAll leaves it out, so b.json makes no
    // gap and c moves up to index 1.
    if (asset.text.empty()) return nullptr;
    return std::make_shared<Level>(Level{asset.name});
  }
};

TEST_F(ResourcesTest, LoadAllKeepsWhatParses) {
  folder.Write("Levels/a.json", "{}");
  folder.Write("Levels/b.json", "");
  folder.Write("Levels/c.json", "{}");
  auto levels = resources.LoadAll<Level>("Levels");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1]->name, "c");
}

TEST_F(ResourcesTest, TemplatesAreServedByPath) {
  resources.RegisterTemplate("Prefabs/Tile", {"Tile", nullptr});
  ASSERT_TRUE(resources.HasTemplate("Prefabs/Tile"));
  EXPECT_EQ(resources.LoadTemplate("Prefabs/Tile")->name, "Tile");

  LogCapture log;
  // A missing template is reported as an error with its path, besides the null result.
  EXPECT_EQ(resources.LoadTemplate("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefabs/Missing"));
}

TEST_F(ResourcesTest, FindFileLooksInTheRootThenTheSearchRoots) {
  TestSupport::TempFolder extra;
  folder.Write("Sounds/tap.wav", "root");
  extra.Write("Sounds/tap.wav", "extra");
  extra.Write("Sounds/chime.wav", "extra");
  resources.AddSearchRoot(extra.Path());
  // Both folders hold tap.wav, and the main root wins. chime.wav exists just in the added root, so
  // the path returned leads there.
  EXPECT_EQ(resources.FindFile("Sounds/tap.wav"), folder / "Sounds/tap.wav");
  EXPECT_EQ(resources.FindFile("Sounds/chime.wav"), extra / "Sounds/chime.wav");
  EXPECT_EQ(resources.FindFile("Sounds/none.wav"), std::nullopt);
}

TEST_F(ResourcesTest, TilesAreServedByName) {
  auto tile = std::make_shared<Tile>(Tile{"Wall", nullptr, {}});
  resources.RegisterTile(tile);
  // Comparing shared pointers checks that the registered tile itself comes back, not an equal
  // copy.
  EXPECT_EQ(resources.LoadTile("Wall"), tile);
  EXPECT_EQ(resources.LoadTile("Floor"), nullptr);
}

}  // namespace
