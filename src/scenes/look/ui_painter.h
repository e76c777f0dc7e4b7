#pragma once
#include "platform/image.h"
#include "platform/sprite.h"

// The interface's pictures: panels, buttons, stars and switches, in white and grey so the
// interface tints them. Stretchable ones keep their rounding inside the sprite's nine-slice
// border.
namespace Scenes::Look::UiPainter {

Platform::Image Panel(const Platform::Sprite& sprite, float pixelsPerUnit);
Platform::Image Button(const Platform::Sprite& sprite, float pixelsPerUnit);
Platform::Image RoundButton(const Platform::Sprite& sprite, float pixelsPerUnit);
Platform::Image Star(const Platform::Sprite& sprite, float pixelsPerUnit, bool filled);
Platform::Image Toggle(const Platform::Sprite& sprite, float pixelsPerUnit, bool on);
Platform::Image Circle(const Platform::Sprite& sprite, float pixelsPerUnit);
Platform::Image Fade(const Platform::Sprite& sprite, float pixelsPerUnit);
// A neutral rounded rectangle, for pictures the look does not know.
Platform::Image Placeholder(const Platform::Sprite& sprite, float pixelsPerUnit);

}  // namespace Scenes::Look::UiPainter
