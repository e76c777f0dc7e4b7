/*
 * Checks the reduced web font against the texts the game ships and against the full interface
 * font. The fixture loads the subset before each test; the tests then ask that it has the
 * characters found in the source assets, lacks characters those texts don't use, and kerns like
 * the full font. The last two load the full font as well and skip when it is absent. When
 * TESSEL_WEB_FONT is undefined, a single skipped test stands in for them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/backends/glfw_gles/font_atlas.h"
#include "platform/backends/glfw_gles/render_fixtures.h"
#include "platform/backends/glfw_gles/text_layout.h"

namespace {
using namespace Platform::Backends;
namespace fs = std::filesystem;

#ifdef TESSEL_WEB_FONT
// Every character of the shipped language files and levels, read here from the source assets.
std::set<char32_t> ShippedCharacters() {
  std::set<char32_t> characters;
  for (const char* folder : {"Localization Data", "Levels"})
    for (const auto& entry : fs::directory_iterator(fs::path(TESSEL_SOURCE_ASSETS) / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      for (char32_t c : DecodeUtf8(std::string(std::istreambuf_iterator<char>(in), {}))) characters.insert(c);
    }
  return characters;
}

class WebFont : public testing::Test {
 protected:
  void SetUp() override {
    // A skip or a failed assertion here keeps the test body from running, so the tests may take
    // subset as loaded.
    if (!fs::exists(TESSEL_WEB_FONT)) GTEST_SKIP() << "no web font at " << TESSEL_WEB_FONT << " (needs pyftsubset)";
    std::string error;
    ASSERT_TRUE(subset.Load(TESSEL_WEB_FONT, error)) << error;
  }
  FontAtlas subset;
};

TEST_F(WebFont, DrawsEveryCharacterOfTheShippedTexts) {
  std::set<char32_t> needed = ShippedCharacters();
  ASSERT_GT(needed.size(), 60u) << "the language files and levels were not found";
  std::u32string missing;
  // Space and control characters such as the line breaks in the JSON need no glyph. The set is
  // sorted, so missing[0] is the lowest missing code point.
  for (char32_t c : needed)
    if (c > U' ' && !subset.HasCharacter(c)) missing += c;
  EXPECT_TRUE(missing.empty()) << missing.size() << " characters missing, the first U+" << std::hex
                               << static_cast<unsigned>(missing.empty() ? 0 : missing[0]);
  EXPECT_TRUE(subset.HasCharacter(U'\uFFFD')) << "the replacement box for anything else";
  EXPECT_GT(subset.Advance(U' ', 32), 0.0f);
}

TEST_F(WebFont, LeavesOutWhatNoShippedTextUses) {
  FontAtlas full;
  TESSEL_LOAD_FONT_OR_SKIP(full);
  std::set<char32_t> needed = ShippedCharacters();
  int checked = 0;
  // A range-for over a literal also visits its closing zero, a seventh element here, which the
  // test on c drops. A probe counts only if the full font has it and no shipped text needs it.
  for (char32_t c : U"\u0416\u03A9\u20AC\u00A9\u2603\u0107")  // Ж Ω € © ☃ ć
    if (c && !needed.count(c) && full.HasCharacter(c)) {
      EXPECT_FALSE(subset.HasCharacter(c)) << "U+" << std::hex << static_cast<unsigned>(c) << " is in the subset";
      ++checked;
    }
  EXPECT_GT(checked, 0) << "every probe character is used by a shipped text";
}

TEST_F(WebFont, KernsAsTheFullFontDoes) {
  FontAtlas full;
  TESSEL_LOAD_FONT_OR_SKIP(full);
  bool anyKerned = false;
  for (const char32_t* pair : {U"AV", U"To", U"Ta", U"LT", U"Wa", U"ab"}) {
    // A pair the subset lacks is passed over; anyKerned at the end guards against a run that
    // compared nothing but zeros.
    if (!subset.HasCharacter(pair[0]) || !subset.HasCharacter(pair[1])) continue;
    const float expected = full.Kerning(pair[0], pair[1], 32);
    EXPECT_EQ(subset.Kerning(pair[0], pair[1], 32), expected)
        << static_cast<char>(pair[0]) << static_cast<char>(pair[1]);
    anyKerned = anyKerned || expected != 0.0f;
  }
  EXPECT_TRUE(anyKerned) << "no probe pair is kerned in the full font, so the check shows nothing";
}
#else
TEST(WebFont, DrawsEveryCharacterOfTheShippedTexts) {
  GTEST_SKIP() << "no web font built: pyftsubset (Debian package fonttools) was not found";
}
#endif

}  // namespace
