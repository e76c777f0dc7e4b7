#include "platform/text_pack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {
using namespace Platform;
using testing::HasSubstr;

TEST(TextPack, GivesEachFileInOrderWithItsNameAndFolderPath) {
  std::string pack =
      "TESSELPACK 1\n"
      "level_002\n7\n{\"a\":1}\n"
      "level 001\n0\n\n"  // a name may hold a space; a file may be empty
      "level_010\n9\nline\nfeed\n";
  std::string error;
  auto assets = TextPack::Parse(pack, "Levels.pack", "assets/Levels", ".json", error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(assets.size(), 3u);
  EXPECT_EQ(assets[0].name, "level_002");
  EXPECT_EQ(assets[0].text, "{\"a\":1}");
  EXPECT_EQ(assets[0].path, std::filesystem::path("assets/Levels/level_002.json"));
  EXPECT_EQ(assets[1].name, "level 001");
  EXPECT_EQ(assets[1].text, "");
  EXPECT_EQ(assets[2].text, "line\nfeed");
}

struct Damaged {
  const char* pack;
  std::size_t kept;
  const char* says;
};

void PrintTo(const Damaged& d, std::ostream* os) { *os << testing::PrintToString(std::string(d.pack)); }

class DamagedPack : public testing::TestWithParam<Damaged> {};

TEST_P(DamagedPack, KeepsTheEntriesBeforeTheDamageAndNamesIt) {
  std::string error;
  auto assets = TextPack::Parse(GetParam().pack, "site/Levels.pack", "Levels", ".json", error);
  EXPECT_EQ(assets.size(), GetParam().kept);
  EXPECT_THAT(error, HasSubstr("site/Levels.pack"));
  EXPECT_THAT(error, HasSubstr(GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPack,
    testing::Values(Damaged{"", 0, "no \"TESSELPACK 1\" header"}, Damaged{"{\"a\":1}", 0, "header"},
                    Damaged{"TESSELPACK 1\na\n2\nxy\nb\n5\nxy\n", 1, "entry 2 (b) is cut short"},
                    Damaged{"TESSELPACK 1\na\n2\nxyz\n", 0, "entry 1 (a) is cut short"},  // length too small
                    Damaged{"TESSELPACK 1\na\n-2\nxy\n", 0, "bad length \"-2\""},
                    Damaged{"TESSELPACK 1\na\n99999999999999999999999\nxy\n", 0, "bad length"},
                    Damaged{"TESSELPACK 1\na\n", 0, "entry 1 (a) has no length"},
                    Damaged{"TESSELPACK 1\n../a\n1\nx\n", 0, "entry 1 has no valid name"},
                    Damaged{"TESSELPACK 1\n\n1\nx\n", 0, "entry 1 has no valid name"}));

}  // namespace
