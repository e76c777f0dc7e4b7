/*
 * Decodes UTF-8 into code points and places them as glyphs inside a pixel box. Layout splits the
 * text at newlines, fills each paragraph into lines by measured width, then walks the lines
 * downward with a pen moved by advance and kerning. Measuring and placing add up the same advances
 * and kerning, which is what keeps centred and right-aligned lines true to their box.
 */
#include "platform/backends/glfw_gles/text_layout.h"

#include <cmath>

#include "platform/backends/glfw_gles/font_atlas.h"

namespace Platform::Backends {

namespace {
constexpr char32_t Invalid = 0xFFFD;

struct Line {
  std::u32string text;
  float width = 0;
};

float Measure(const FontAtlas& font, const std::u32string& text, int pixelSize) {
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    width += font.Advance(text[i], pixelSize);
    if (i + 1 < text.size()) width += font.Kerning(text[i], text[i + 1], pixelSize);
  }
  return width;
}

// Greedy filling: words go on the line while it fits; a word wider than the box stands alone.
void BreakParagraph(const FontAtlas& font, const std::u32string& paragraph, float maxWidth, int pixelSize,
                    std::vector<Line>& out) {
  std::u32string current;
  std::size_t start = 0;
  // The <= gives an empty paragraph one pass, so a blank line still becomes a Line and takes up
  // height.
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(U' ', start);
    if (end == std::u32string::npos) end = paragraph.size();
    std::u32string word = paragraph.substr(start, end - start);
    std::u32string candidate = current;
    if (!candidate.empty()) candidate += U' ';
    candidate += word;
    // A maxWidth of 0 or less turns wrapping off. At maxWidth 100, a line of 70 that the next word
    // would stretch to 110 is closed at 70, and the word opens the next line without the space.
    if (!current.empty() && maxWidth > 0 && Measure(font, candidate, pixelSize) > maxWidth) {
      out.push_back({current, Measure(font, current, pixelSize)});
      current = word;
    } else {
      current = candidate;
    }
    start = end + 1;
  }
  out.push_back({current, Measure(font, current, pixelSize)});
}
}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // A bad lead byte or a sequence cut off by the end uses up one byte only, so decoding picks up
    // again at the very next byte.
    if (extra < 0 || i + extra >= text.size()) {
      out.push_back(Invalid);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: E2 82 AC starts as 2, then becomes 0x82 and
    // finally 0x20AC.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (!valid || c < minimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(Invalid);
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

TextBlock LayoutText(const FontAtlas& font, const std::u32string& text, Vector2 boxPixels, int pixelSize,
                     int alignment) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    BreakParagraph(font, text.substr(start, end - start), boxPixels.x, pixelSize, lines);
    start = end + 1;
  }
  TextBlock block;
  block.lines = static_cast<int>(lines.size());
  FontMetrics metrics = font.Metrics(pixelSize);
  float lineHeight = metrics.LineHeight();
  float blockHeight = lines.size() * lineHeight - metrics.lineGap;
  // y grows upward, so this is the top line's baseline: a box 100 high, a block 20 high and an
  // ascent of 16 give 60 - 16 = 44.
  float baseline = std::round((boxPixels.y + blockHeight) * 0.5f - metrics.ascent);
  for (const Line& line : lines) {
    block.width = std::max(block.width, line.width);
    float x = alignment < 0 ? 0.0f : alignment > 0 ? boxPixels.x - line.width : (boxPixels.x - line.width) * 0.5f;
    x = std::round(x);
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      char32_t c = line.text[i];
      // Only the drawn position is rounded; x keeps its fraction, so rounding errors do not add up
      // along the line.
      if (c != U' ') block.glyphs.push_back({c, Vector2(std::round(x), baseline)});
      x += font.Advance(c, pixelSize);
      if (i + 1 < line.text.size()) x += font.Kerning(c, line.text[i + 1], pixelSize);
    }
    // A whole-pixel step keeps every later baseline on the pixel grid too.
    baseline -= std::round(lineHeight);
  }
  return block;
}

}  // namespace Platform::Backends
