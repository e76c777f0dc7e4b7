#pragma once
#include "platform/bitmap.h"
#include "platform/math.h"

// Calm abstract pictures behind the game: a dusk gradient with a few soft shapes. Each index
// gives a different one; the first four have their own colours, later ones vary those.
namespace Scenes::Look::BackgroundPainter {

Platform::Bitmap Paint(int index, Platform::Vector2 size, float pixelsPerUnit);

}  // namespace Scenes::Look::BackgroundPainter
