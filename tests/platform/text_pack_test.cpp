/*
 * Checks how TextPack turns one packed string back into text files. A pack holds file names, then
 * columns of values (a table and picks into it), then a layout in which a small byte stands for
 * the next pick of a column. Parse gives the files in pack order and, on damage, keeps those read
 * before it; ParseOne gives one file, or nothing if the pack is damaged. Many damage cases are
 * edits of one two-file sample, and the last test holds a built pack against the source files.
 */
#include "platform/text_pack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "support/two_file_pack.h"

namespace {
using namespace Platform;
using testing::HasSubstr;
using namespace std::string_literals;

// Two files, level_002 before level 001, with two value columns and a 26-byte layout. The damage
// cases below search for exact byte runs in it, so a change to the sample means changing them too.
const std::string& Good = TestSupport::TwoFilePack;

TEST(TextPack, GivesEachFileInOrderWithItsValuesBackInPlace) {
  std::string error;
  auto assets = TextPack::Parse(Good, "Levels.pack", "assets/Levels", ".json", error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(assets.size(), 2u);
  EXPECT_EQ(assets[0].name, "level_002");
  EXPECT_EQ(assets[0].text, "{\"a\":1,\"b\":[2,1]}");
  EXPECT_EQ(assets[0].path, std::filesystem::path("assets/Levels/level_002.json"));
  EXPECT_EQ(assets[1].name, "level 001");
  EXPECT_EQ(assets[1].text, "{\"a\":1}");
}

TEST(TextPack, OneFileIsGivenByItsNameWithoutTheOthers) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
  };
  // A name the pack does not hold is no error: level_003 expects an empty result and an empty
  // error text.
  const Case cases[] = {{"level 001", "{\"a\":1}"}, {"level_002", "{\"a\":1,\"b\":[2,1]}"}, {"level_003", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto asset = TextPack::ParseOne(Good, "Levels.pack", "assets/Levels", ".json", c.name, error);
    EXPECT_EQ(error, "");
    // Stops the test on a mismatch, so *c.text below is read only when it holds a value.
    ASSERT_EQ(asset.has_value(), c.text.has_value());
    if (!asset) continue;
    EXPECT_EQ(asset->text, *c.text);
    EXPECT_EQ(asset->path, std::filesystem::path("assets/Levels") / (std::string(c.name) + ".json"));
  }
}

TEST(TextPack, AValueTableOfManyEntriesIsPickedByNumbersOfMoreThanOneByte) {
  std::string table;
  // Numbers up to 127 fit the seven value bits of one byte, so the table must run past that for
  // the last entry, 299, to need two.
  for (int i = 0; i < 300; i++) table += std::to_string(i) + "\n";
  // 299 is 0b10'0101011: 0xab then 0x02.
  std::string pack = "TESSELPACK 2\n1\nx\n1\n300\n" + table + "2\n\xab\x02\n4\n[\x01]\n\n";
  std::string error;
  // In the pack's tail, 4 counts the layout bytes '[', 0x01, ']' and the newline. 0x01 takes the
  // next pick of column 1, here 43 + 2 * 128 = 299, and that entry's text is "299".
  auto assets = TextPack::Parse(pack, "x.pack", "L", ".json", error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(assets.size(), 1u);
  EXPECT_EQ(assets[0].text, "[299]");
}

struct Damaged {
  std::string pack;
  // How many files Parse still returns: those completed before the damage was met.
  std::size_t kept;
  const char* says;
};

// Must stay in the namespace of Damaged, where gtest looks it up by argument type. Without it a
// failing case would be printed as a dump of the struct's raw bytes.
void PrintTo(const Damaged& d, std::ostream* os) { *os << testing::PrintToString(d.pack); }

class DamagedPack : public testing::TestWithParam<Damaged> {};

TEST_P(DamagedPack, KeepsTheFilesBeforeTheDamageAndNamesIt) {
  std::string error;
  auto assets = TextPack::Parse(GetParam().pack, "site/Levels.pack", "Levels", ".json", error);
  EXPECT_EQ(assets.size(), GetParam().kept);
  EXPECT_THAT(error, HasSubstr("site/Levels.pack"));
  // A part of the message is enough here, which lets the cases name only the words that tell one
  // kind of damage from another.
  EXPECT_THAT(error, HasSubstr(GetParam().says));
  // One file asked for: the damage anywhere in the pack is told, and nothing is given.
  auto one = TextPack::ParseOne(GetParam().pack, "site/Levels.pack", "Levels", ".json", "level_002", error);
  EXPECT_FALSE(one.has_value());
  EXPECT_THAT(error, HasSubstr(GetParam().says));
}

// Changes the first match only, so a short pattern such as "2\n" would hit the header line;
// callers pass a longer run to reach the right place. The pattern must occur: otherwise find gives
// npos and replace throws std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// Patterns with a zero byte need the s suffix, as a plain literal would end at that byte. An edit
// that changes the layout's length must also change its count: an added "{}\n" makes 26 into 29,
// and dropping a comma and a 0x02 makes it 24. Swapping a newline for 0x02 keeps 26.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPack,
    testing::Values(
        Damaged{"", 0, "no \"TESSELPACK 2\" header"}, Damaged{"TESSELPACK 1\na\n2\n{}\n", 0, "header"},
        Damaged{"TESSELPACK 2\nx\n", 0, "no file count"},
        Damaged{Replaced(Good, "level_002\n", "../a\n"), 0, "file 1 has no valid name"},
        Damaged{Replaced(Good, "level_002\n", "\n"), 0, "file 1 has no valid name"},
        Damaged{Replaced(Good, "2\nlevel_002\nlevel 001\n2\n", "2\nlevel_002\nlevel 001\n31\n"), 0,
                "no valid column count"},
        Damaged{Replaced(Good, "2\n\x00\x01\n"s, "2\n\x00\x02\n"s), 0,
                "column 2 picks a value its table does not have"},
        Damaged{Replaced(Good, "2\n\x00\x01\n"s, "2\n\x00\x81\n"s), 0,
                "column 2 picks a value its table does not have"},  // a number left unfinished
        Damaged{Good.substr(0, 40), 0, "cut short"},
        Damaged{Replaced(Good, "\x02]}", "\x01]}"), 1, "file 2 (level 001) wants a value column 1 does not have"},
        Damaged{Replaced(Replaced(Good, "{\"a\":\x01}\n\n", "{\"a\":\x01}\n{}\n\n"), "26\n", "29\n"), 2,
                "more layout than files"},
        Damaged{Replaced(Good, "26\n", "25\n"), 0, "no whole layout"},
        Damaged{Replaced(Good, "\n{\"a\":\x01}\n\n", "\n{\"a\":\x01}\x02\n"), 1,
                "file 2 (level 001) wants a value column 2 does not have"},
        Damaged{Replaced(Replaced(Good, ",\x02]", "]"), "26\n", "24\n"), 2, "column 2 has values no file uses"}));

TEST(TextPack, TheShippedLevelsComeBackFromTheWebPackAsTheirFilesRead) {
#ifndef TESSEL_TEST_LEVEL_PACK
  GTEST_SKIP() << "node is not installed: the web's level pack was not built";
#else
  // Binary mode keeps newlines as they are on disk; the pack counts its parts in bytes, so a
  // translated newline would shift them.
  std::ifstream in(TESSEL_TEST_LEVEL_PACK, std::ios::binary);
  ASSERT_TRUE(in) << TESSEL_TEST_LEVEL_PACK;
  std::stringstream pack;
  pack << in.rdbuf();
  std::string error;
  auto assets = TextPack::Parse(pack.str(), TESSEL_TEST_LEVEL_PACK, "Levels", ".json", error);
  EXPECT_EQ(error, "");

  std::filesystem::path folder = std::filesystem::path(TESSEL_SOURCE_ASSETS) / "Levels";
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".json") files++;
  // Catches files missing from the pack, which the loop below cannot see because it walks only
  // what the pack gave.
  EXPECT_EQ(assets.size(), files);
  for (const TextAsset& asset : assets) {
    std::ifstream file(folder / (asset.name + ".json"));
    ASSERT_TRUE(file) << asset.name;
    // Compared as parsed JSON, so spacing and key order may differ between the packed text and the
    // source file.
    EXPECT_EQ(nlohmann::json::parse(asset.text), nlohmann::json::parse(file)) << asset.name;
  }
  // A few asked for one at a time, as a level opened is: the same text as the whole reading's.
  for (std::size_t i = 0; i < assets.size(); i += 37) {
    auto one = TextPack::ParseOne(pack.str(), TESSEL_TEST_LEVEL_PACK, "Levels", ".json", assets[i].name, error);
    ASSERT_TRUE(one) << assets[i].name << ": " << error;
    EXPECT_EQ(one->text, assets[i].text) << assets[i].name;
  }
#endif
}

}  // namespace
