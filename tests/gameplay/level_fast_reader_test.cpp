/*
 * Holds the quick reader of level files against the careful one. ReadLevelFast may decline a text
 * by returning false, but whatever it accepts must give the same level as the careful reader. The
 * careful reader is reached by calling ParseCarefully, or through Parse with an unknown key added
 * to the text. The comparison runs over the shipped files, over numbers at the limits and over a
 * level written by ToJson.
 */
#include "gameplay/data/level_fast_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"

using Gameplay::Data::Level;
using Gameplay::Data::ReadLevelFast;

namespace {

// Floats are compared exactly on purpose: both readers must round a decimal to the same value.
void ExpectSameLevel(const Level& a, const Level& b, const std::string& file) {
  EXPECT_EQ(a.ScaleFactor, b.ScaleFactor) << file;
  EXPECT_EQ(a.MapBounds.position, b.MapBounds.position) << file;
  EXPECT_EQ(a.MapBounds.size, b.MapBounds.size) << file;
  EXPECT_EQ(a.TilemapData, b.TilemapData) << file;
  for (auto [x, y] : {std::pair{&a.GhostData, &b.GhostData}, {&a.ShapeData, &b.ShapeData}}) {
    // Stops before the loop when the lengths differ, since the loop indexes both lists by the
    // length of the first.
    ASSERT_EQ(x->size(), y->size()) << file;
    for (std::size_t i = 0; i < x->size(); ++i) {
      EXPECT_EQ((*x)[i].name, (*y)[i].name) << file;
      EXPECT_EQ((*x)[i].position, (*y)[i].position) << file;
    }
  }
}

// A key the quick reader does not know sends a file to the careful reader, which ignores it.
std::string WithUnknownKey(const std::string& text) {
  // Puts the new member right after the first brace: {"A": 1} becomes {"Note": [1, {"a": null}],
  // "A": 1}. The object needs a member of its own, or the added comma would make the text invalid.
  return "{\"Note\": [1, {\"a\": null}], " + text.substr(text.find('{') + 1);
}

TEST(LevelFastReader, ReadsEveryShippedLevelAsTheCarefulReaderDoes) {
  int read = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(TESSEL_SOURCE_ASSETS) / "Levels")) {
    auto text = Platform::Files::ReadText(entry.path());
    ASSERT_TRUE(text) << entry.path();
    Level quick;
    // Declining is a failure here: shipped files must take the quick path, not merely be readable.
    ASSERT_TRUE(ReadLevelFast(*text, quick)) << entry.path();
    std::string error;
    auto careful = Level::Parse("l", WithUnknownKey(*text), entry.path().string(), &error);
    ASSERT_TRUE(careful) << error;
    ExpectSameLevel(quick, *careful, entry.path().string());
    ++read;
  }
  // An empty folder would otherwise pass without comparing anything.
  EXPECT_GT(read, 0);
}

TEST(LevelFastReader, DeclinesWhatItDoesNotExpect) {
  const std::string good = R"({"ScaleFactor": 0.5, "MapBounds": {"position": [-2, -1, 0], "size": [2, 1, 1]},
    "GhostData": [{"name": "D2-0", "position": [0, 0.5, 0]}], "ShapeData": [], "TilemapData": ["Board", null]})";
  Level level;
  // Shows that a piece may stand at a fraction of a cell, here y = 0.5, while the fractional
  // corner of the map in the second text below is declined.
  ASSERT_TRUE(ReadLevelFast(good, level));
  EXPECT_EQ(level.GhostData.at(0).position.y, 0.5f);
  const char* bad[] = {
      R"({"ScaleFactor": 0.5, "MapBounds": {"position": [-2, -1, 0], "size": [2, 1, 1]}, "GhostData": [],
          "ShapeData": [], "TilemapData": ["Board"]})",                // too few tiles
      R"({"ScaleFactor": 0.5, "MapBounds": {"position": [-2, -1.5, 0], "size": [1, 1, 1]}, "GhostData": [],
          "ShapeData": [], "TilemapData": [null]})",                   // a cell that is not whole
      R"({"ScaleFactor": 0.5, "MapBounds": {"position": [0, 0], "size": [1, 1, 1]}, "GhostData": [],
          "ShapeData": [], "TilemapData": [null]})",                   // two numbers for three
      R"({"ScaleFactor": 0.5, "MapBounds": {"position": [0, 0, 0], "size": [1, 1, 1]}, "GhostData": [{"name": "X"}],
          "ShapeData": [], "TilemapData": [null]})",                   // an entry without a place
      R"({"ScaleFactor": 0.5, "ScaleFactor": 1, "MapBounds": {"position": [0, 0, 0], "size": [1, 1, 1]},
          "GhostData": [], "ShapeData": [], "TilemapData": [null]})",  // a key twice
      R"({"MapBounds": {"position": [0, 0, 0], "size": [1, 1, 1]}, "GhostData": [], "ShapeData": [],
          "TilemapData": [null]})",                                    // no scale
      R"({"ScaleFactor": 0.5, "MapBounds": {"position": [0, 0, 0], "size": [1, 1, 1]}, "GhostData": [],
          "ShapeData": [], "TilemapData": [true]})",
      "{\"ScaleFactor\": 0.5",
      "[]",
  };
  for (const char* text : bad) {
    // A fresh level for each text, so nothing read from an earlier one is left in it.
    Level other;
    EXPECT_FALSE(ReadLevelFast(text, other)) << text;
  }
}

TEST(LevelFastReader, AgreesWithTheCarefulReaderAtTheLimits) {
  // Builds a level with one ghost and one tile, so a size other than [1, 1, 1] also disagrees with
  // the tile count.
  auto level = [](const std::string& position, const std::string& size, const std::string& scale = "0.5") {
    return R"({"ScaleFactor": )" + scale + R"(, "MapBounds": {"position": [0, 0, 0], "size": )" + size +
           R"(}, "GhostData": [{"name": "D2-0", "position": )" + position +
           R"(}], "ShapeData": [], "TilemapData": ["Board"]})";
  };
  struct Case {
    std::string text;
    bool accepted;
  };
  // Positions are accepted up to 1048576 (2^20) either way, and one more is refused. The following
  // ones sit at the edges of 64-bit integers: 2^63, 2^64 - 1 and -2^63. The large size multiplies
  // to 2^60 cells, more than a 32-bit count can hold. 1e308 fits a double but not a float, and
  // 1e400 fits neither.
  const Case cases[] = {
      {level("[1048576, -1048576, 0]", "[1, 1, 1]"), true},
      {level("[1048577, 0, 0]", "[1, 1, 1]"), false},
      {level("[9223372036854775808, 0, 0]", "[1, 1, 1]"), false},
      {level("[18446744073709551615, 0, 0]", "[1, 1, 1]"), false},
      {level("[-9223372036854775808, 0, 0]", "[1, 1, 1]"), false},
      {level("[1e308, 0, 0]", "[1, 1, 1]"), false},
      {level("[0, 0, 0]", "[1073741824, 1073741824, 1]"), false},
      {level("[0, 0, 0]", "[1, 1, 1]", "1e308"), false},
      {level("[0, 0, 0]", "[1, 1, 1]", "1e400"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Level quick;
    const bool fast = ReadLevelFast(c.text, quick);
    std::string error;
    // Called directly so that the verdict is the careful reader's own.
    auto careful = Level::ParseCarefully("l", c.text, "limits.json", &error);
    EXPECT_EQ(careful != nullptr, c.accepted) << error;
    // On bools this fails only for true against false: the quick reader may decline a good text
    // but may not accept a bad one.
    EXPECT_LE(fast, c.accepted) << "the fast reader takes only what the careful one takes";
    if (fast && careful) ExpectSameLevel(quick, *careful, "limits.json");
    if (!c.accepted) {
      EXPECT_NE(error.find("limits.json"), std::string::npos) << error;
    }
  }
}

TEST(LevelFastReader, ALevelWrittenBackReadsTheSame) {
  Level level;
  level.ScaleFactor = 0.7f;
  level.MapBounds = {{-2, 3, 0}, {2, 1, 1}};
  level.TilemapData = {"Board", ""};
  // Values that are hard to write back: sums and neighbours of short decimals that need more
  // digits, a very small number, and the lowest position allowed.
  level.GhostData = {{"D2-0", {2.4499998f, 0.1f + 0.2f, 0}}, {"I1-0", {1e-7f, -1048576.0f, 3.0f}}};
  level.ShapeData = {{"D2-0", {0.35f, -2.5f, 0}}};
  const std::string text = level.ToJson();
  // 0.7f widened to a double is about 0.699999988, so the writer has to pick the shortest text
  // that still reads back as the same float.
  EXPECT_NE(text.find("0.7,"), std::string::npos) << "short decimals where they are exact: " << text;
  std::string error;
  auto again = Level::ParseCarefully("l", text, "again.json", &error);
  ASSERT_TRUE(again) << error;
  ExpectSameLevel(level, *again, "again.json");
  Level quick;
  // The quick reader must accept what ToJson writes, exponents and long decimals included.
  ASSERT_TRUE(ReadLevelFast(text, quick));
  ExpectSameLevel(level, quick, "again.json");
}

}  // namespace
