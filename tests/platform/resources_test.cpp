#include "platform/resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/platform_fixtures.h"

namespace {
using namespace std::string_literals;
using namespace Platform;
using testing::ElementsAre;
using testing::HasSubstr;

class ResourcesTest : public testing::Test {
 protected:
  TestSupport::TempFolder folder;
  Resources resources{folder.Path()};
};

std::vector<std::string> Names(const std::vector<TextAsset>& assets) {
  std::vector<std::string> names;
  for (const auto& a : assets) names.push_back(a.name);
  return names;
}

TEST_F(ResourcesTest, LoadAllTextReadsTheFolderInFileNameOrder) {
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
  if (!TestSupport::MakeUnreadableFile(folder / "Levels/b.json")) GTEST_SKIP() << "cannot make an unreadable file here";
  LogCapture log;

  auto assets = resources.LoadAllText("Levels");

  EXPECT_THAT(Names(assets), ElementsAre("a", "c"));
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_THAT(log.Entries()[0].message, HasSubstr((folder / "Levels/b.json").string()));
}

TEST_F(ResourcesTest, APackBesideAFolderIsReadAsItsFiles) {
  folder.Write("Levels.json.pack",
               "TESSELPACK 2\n2\nb\na\n"
               "1\n2\n2\n1\n2\n\x00\x01\n"  // one column: b's "n" is 2, a's is 1
               "16\n{\"n\":\x01}\n{\"n\":\x01}\n\n"s);
  folder.Write("Levels/a.json", "{\"on disk\":1}");  // the pack's entry of the same name comes first
  folder.Write("Levels/c.json", "{\"n\":3}");

  auto assets = resources.LoadAllText("Levels");

  EXPECT_THAT(Names(assets), ElementsAre("a", "b", "c"));
  ASSERT_EQ(assets.size(), 3u);
  EXPECT_EQ(assets[0].text, "{\"n\":1}");
  EXPECT_EQ(assets[0].path, folder / "Levels/a.json");
  EXPECT_EQ(resources.ReadText(folder / "Levels/b.json"), "{\"n\":2}");
  EXPECT_EQ(assets[2].text, "{\"n\":3}");
  EXPECT_TRUE(resources.LoadAllText("Levels", ".txt").empty()) << "a pack holds the files of its own extension";
}

TEST_F(ResourcesTest, ADamagedPackKeepsTheEntriesBeforeTheDamageAndNamesThePack) {
  folder.Write("Levels.json.pack",
               "TESSELPACK 2\n2\na\nb\n0\n"
               "4\n{}\n{\n");  // b ends before its text does
  LogCapture log;

  auto assets = resources.LoadAllText("Levels");

  EXPECT_THAT(Names(assets), ElementsAre("a"));
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_THAT(log.Entries()[0].message, HasSubstr((folder / "Levels.json.pack").string()));
  EXPECT_THAT(log.Entries()[0].message, HasSubstr("cut short"));
}

TEST_F(ResourcesTest, AMissingFolderHasNoAssets) { EXPECT_TRUE(resources.LoadAllText("Nowhere").empty()); }

struct Level {
  std::string name;
  static std::shared_ptr<Level> FromAsset(const TextAsset& asset) {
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
  EXPECT_EQ(resources.LoadTemplate("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefabs/Missing"));
}

TEST_F(ResourcesTest, FindFileLooksInTheRootThenTheSearchRoots) {
  TestSupport::TempFolder extra;
  folder.Write("Sounds/tap.wav", "root");
  extra.Write("Sounds/tap.wav", "extra");
  extra.Write("Sounds/chime.wav", "extra");
  resources.AddSearchRoot(extra.Path());
  EXPECT_EQ(resources.FindFile("Sounds/tap.wav"), folder / "Sounds/tap.wav");
  EXPECT_EQ(resources.FindFile("Sounds/chime.wav"), extra / "Sounds/chime.wav");
  EXPECT_EQ(resources.FindFile("Sounds/none.wav"), std::nullopt);
}

TEST_F(ResourcesTest, TilesAreServedByName) {
  auto tile = std::make_shared<Tile>(Tile{"Wall", nullptr, {}});
  resources.RegisterTile(tile);
  EXPECT_EQ(resources.LoadTile("Wall"), tile);
  EXPECT_EQ(resources.LoadTile("Floor"), nullptr);
}

}  // namespace
