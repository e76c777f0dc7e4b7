#pragma once
#include "platform/bitmap.h"
#include "platform/sprite.h"

// The interface's pictures: panels, buttons, stars and switches, in white and grey so the
// interface tints them. Stretchable ones keep their rounding inside the sprite's nine-slice
// border.
namespace Scenes::Look::UiPainter {

Platform::Bitmap Panel(const Platform::Sprite& sprite, float pixelsPerUnit);
Platform::Bitmap Button(const Platform::Sprite& sprite, float pixelsPerUnit);
Platform::Bitmap RoundButton(const Platform::Sprite& sprite, float pixelsPerUnit);
Platform::Bitmap Star(const Platform::Sprite& sprite, float pixelsPerUnit, bool filled);
Platform::Bitmap Toggle(const Platform::Sprite& sprite, float pixelsPerUnit, bool on);
Platform::Bitmap Circle(const Platform::Sprite& sprite, float pixelsPerUnit);
// A soft round halo, brightest in the middle: a button asking to be pressed.
Platform::Bitmap Glow(const Platform::Sprite& sprite, float pixelsPerUnit);
Platform::Bitmap Fade(const Platform::Sprite& sprite, float pixelsPerUnit);
// A neutral rounded rectangle, for pictures the look does not know.
Platform::Bitmap Placeholder(const Platform::Sprite& sprite, float pixelsPerUnit);

}  // namespace Scenes::Look::UiPainter
