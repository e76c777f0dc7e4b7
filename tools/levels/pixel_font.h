#pragma once
#include <array>

namespace LevelTool {

// A 5 x 7 pixel font for the captions of authoring pictures: digits, lower-case letters (upper
// case drawn as lower) and " ._+-". Rows from the top, '#' for a lit pixel.
using Glyph = std::array<const char*, 7>;
constexpr int GlyphWidth = 5, GlyphHeight = 7;

// Nothing for a character the font lacks.
const Glyph* FindGlyph(char c);

}  // namespace LevelTool
