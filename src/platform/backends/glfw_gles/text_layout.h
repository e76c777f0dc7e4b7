#pragma once
#include <string>
#include <vector>

#include "platform/math.h"

namespace Platform::Backends {

class FontAtlas;

// A character and where its pen sits on the baseline, in pixels from the box's bottom-left.
struct PlacedGlyph {
  char32_t character = 0;
  Vector2 pen{0};
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  int lines = 0;
  float width = 0;  // the widest line, pixels
};

// UTF-8 to code points; a byte that starts no valid character becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

// Lines of text in a box of the given pixel size: broken at '\n' and, where a line is too
// wide, between words; aligned left (-1), centred (0) or right (1); the block centred
// vertically. Pens land on whole pixels so glyphs stay sharp.
TextBlock LayoutText(const FontAtlas& font, const std::u32string& text, Vector2 boxPixels, int pixelSize,
                     int alignment);

}  // namespace Platform::Backends
