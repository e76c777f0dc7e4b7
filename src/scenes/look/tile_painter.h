#pragma once
#include "platform/bitmap.h"
#include "platform/math.h"

// The board's cells and the small effects, in white and grey for the scene's tint.
namespace Scenes::Look::TilePainter {

Platform::Bitmap BoardTile(Platform::Vector2 size, float pixelsPerUnit);
Platform::Bitmap HighlightTile(Platform::Vector2 size, float pixelsPerUnit);
Platform::Bitmap Sparkle(Platform::Vector2 size, float pixelsPerUnit);

}  // namespace Scenes::Look::TilePainter
