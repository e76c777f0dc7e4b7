#pragma once
#include <string>

#include "generator/shape_catalogue.h"
#include "platform/math.h"

namespace Scenes::Palette {

using Platform::Color;

// A calm dusk palette; shape colours come from shapes.json (one per family).
inline const Color Background = Color::FromHex(0x1E2A33);
inline const Color BoardTile = Color::FromHex(0x0B1216, 0.55f);
inline const Color Highlight = Color::FromHex(0xA9BDCA, 0.5f);
inline const Color Shadow{0, 0, 0, 0.28f};
inline const Color Outline = Color::FromHex(0x13191E, 0.95f);
inline const Color Flare{1, 1, 1, 0};
inline const Color Text = Color::FromHex(0xF3EFE6);
inline const Color Accent = Color::FromHex(0xF2C14E);
inline const Color Ink = Color::FromHex(0x1E2A33);
inline const Color ButtonFace = Color::FromHex(0x3B5566);
inline const Color Panel = Color::FromHex(0x263742, 0.97f);
inline const Color SolidPanel = Color::FromHex(0x263742);
// Under an open panel: the screen behind stays in sight but out of reach.
inline const Color Dim{0, 0, 0, 0.55f};
inline const Color Star = Color::FromHex(0xF2C14E);
inline const Color StarEmpty = Color::FromHex(0x5B6B75);

Color ParseHex(const std::string& hex, Color fallback = Color::FromHex(0x9AA5AE));
inline Color ShapeColor(const Generator::Shape& shape) { return ParseHex(shape.Color); }
// A ghost is the piece's colour, light and see-through, so the hint reads as "put it here".
inline Color Ghost(Color c) { return {c.r * 0.75f + 0.25f, c.g * 0.75f + 0.25f, c.b * 0.75f + 0.25f, 1.0f}; }

}  // namespace Scenes::Palette
