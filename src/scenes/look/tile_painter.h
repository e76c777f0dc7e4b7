#pragma once
#include "platform/image.h"
#include "platform/math.h"

// The board's cells and the small effects, in white and grey for the scene's tint.
namespace Scenes::Look::TilePainter {

Platform::Image BoardTile(Platform::Vector2 size, float pixelsPerUnit);
Platform::Image HighlightTile(Platform::Vector2 size, float pixelsPerUnit);
Platform::Image Sparkle(Platform::Vector2 size, float pixelsPerUnit);

}  // namespace Scenes::Look::TilePainter
