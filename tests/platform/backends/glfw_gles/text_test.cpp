#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/backends/glfw_gles/font_atlas.h"
#include "platform/backends/glfw_gles/render_fixtures.h"
#include "platform/backends/glfw_gles/text_layout.h"

namespace {
using namespace Platform;
using namespace Platform::Backends;

struct Utf8Case {
  const char* text;
  std::u32string expected;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesCodePointsAndReplacesBadBytes) {
  EXPECT_EQ(DecodeUtf8(GetParam().text), GetParam().expected);
}

// Some literals are split because a hex escape takes in every hex digit after it: "\xBF" followed
// directly by "Cu" would swallow the C. Bad input gives one U+FFFD for each byte of the overlong
// pair, and one for a lead byte with nothing after it.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Decoding,
                         ::testing::Values(Utf8Case{"Level", U"Level"},
                                           Utf8Case{"\xC2\xBF"
                                                    "Cu\xC3\xA1l?",
                                                    U"\u00BFCu\u00E1l?"},  // ¿Cuál?
                                           Utf8Case{"Stra\xC3\x9F"
                                                    "e",
                                                    U"Stra\u00DFe"},             // Straße
                                           Utf8Case{"\xE2\x98\x85", U"\u2605"},  // ★
                                           Utf8Case{"a\xFF"
                                                    "b",
                                                    U"a\uFFFDb"},                  // not a start byte
                                           Utf8Case{"\xC0\xAF", U"\uFFFD\uFFFD"},  // overlong '/'
                                           Utf8Case{"\xC3", U"\uFFFD"}));          // cut short

// Every letter the English, German and Spanish texts use, and the digits and marks around them.
TEST(InterfaceFont, HasEveryCharacterOfTheShippedLanguages) {
  FontAtlas font;
  TESSEL_LOAD_FONT_OR_SKIP(font);
  std::u32string needed = DecodeUtf8(
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;!?'\"()-+/%&*"
      "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F"  // äöüÄÖÜß
      "\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA\xC3\xB1\xC3\x81\xC3\x89\xC3\x8D\xC3\x93\xC3\x9A\xC3\x91"  // áéíóúñ
                                                                                                          // ÁÉÍÓÚÑ
      "\xC3\xBC\xC2\xBF\xC2\xA1\xE2\x80\x9E\xE2\x80\x9C\xC2\xAB\xC2\xBB");  // ü¿¡„“«»
  // And whatever the language files hold, where they are present.
  std::filesystem::path folder = std::filesystem::path(TESSEL_SOURCE_ASSETS) / "Localization Data";
  // Without the folder only the fixed list above is checked, and the test still runs.
  if (std::filesystem::is_directory(folder))
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      needed += DecodeUtf8(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
  // A set, because the texts repeat their letters: each missing character counts once, and the
  // first one reported is the lowest code point.
  std::set<char32_t> missing;
  for (char32_t c : needed)
    if (c > U' ' && !font.HasCharacter(c)) missing.insert(c);
  EXPECT_TRUE(missing.empty()) << missing.size() << " characters missing, the first U+" << std::hex
                               << static_cast<unsigned>(missing.empty() ? 0 : *missing.begin());
}

TEST(InterfaceFont, ACharacterItLacksShowsAsTheReplacementBox) {
  FontAtlas font;
  TESSEL_LOAD_FONT_OR_SKIP(font);
  Glyph lacking = font.GetGlyph(U'\U0001F9E9', 32);  // a puzzle-piece emoji DejaVu Sans does not draw
  Glyph replacement = font.GetGlyph(U'\uFFFD', 32);
  // Being drawable alone would not show which glyph was returned; the equal size ties it to the
  // replacement box.
  EXPECT_TRUE(lacking.drawable);
  EXPECT_EQ(lacking.size, replacement.size);
}

TEST(InterfaceFont, ANonFontFileIsRefusedWithItsName) {
  FontAtlas font;
  std::string error;
  EXPECT_FALSE(font.Load(TESSEL_SOURCE_ASSETS "/shapes.json", error));
  EXPECT_NE(error.find("shapes.json"), std::string::npos);
  // A refused file must leave the font unloaded, besides returning false and naming the file in
  // the error.
  EXPECT_FALSE(font.Loaded());
}

struct LayoutCase {
  const char* text;
  float boxWidth;
  int alignment;
  int lines;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" in " << c.boxWidth << " px, alignment " << c.alignment;
}

class TextBlocks : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextBlocks, BreakBetweenWordsAndAlignInTheBox) {
  FontAtlas font;
  TESSEL_LOAD_FONT_OR_SKIP(font);
  const LayoutCase& c = GetParam();
  TextBlock block = LayoutText(font, DecodeUtf8(c.text), {c.boxWidth, 200}, 40, c.alignment);
  EXPECT_EQ(block.lines, c.lines);
  ASSERT_FALSE(block.glyphs.empty());
  float first = block.glyphs.front().pen.x;
  // The space left beside the text. If a line were 140 wide in a box of 600, room would be 460,
  // and the first pen would stand at 0, 230 or 460 for left, centre and right.
  float room = c.boxWidth - block.width;
  // Only single lines are checked for their place: in a broken text the first glyph speaks for its
  // own line, not for the width of the block. The tolerance of one pixel allows for pens rounded
  // to whole pixels.
  if (c.lines == 1) {
    float expected = c.alignment < 0 ? 0 : c.alignment > 0 ? room : room / 2;
    EXPECT_NEAR(first, expected, 1.0f);
  }
  for (const PlacedGlyph& g : block.glyphs) EXPECT_EQ(g.pen, glm::round(g.pen)) << "pens on whole pixels";
}

// The first three differ only in alignment, negative, zero and positive. The last has ample width,
// so its second line can come only from the line break in the text.
INSTANTIATE_TEST_SUITE_P(Boxes, TextBlocks,
                         ::testing::Values(LayoutCase{"Rate us", 600, -1, 1}, LayoutCase{"Rate us", 600, 0, 1},
                                           LayoutCase{"Rate us", 600, 1, 1},
                                           LayoutCase{"M\xC3\xBAsica y sonido", 100, 0, 3},  // one word a line
                                           LayoutCase{"Ton\nMusik", 600, 0, 2}));

}  // namespace
