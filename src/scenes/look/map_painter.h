#pragma once
#include <string>

#include "platform/bitmap.h"
#include "platform/sprite.h"

// The level map's buttons, painted in their own colours (the map shows them untinted) so the
// three kinds read at a glance: open, locked (darker, with a lock where the stars would be)
// and the next level to play (ringed in gold, softly glowing).
namespace Scenes::Look::MapPainter {

// Names: "open", "locked", "next", "next_pressed" (also with the "map/button_" prefix).
bool Knows(const std::string& name);
Platform::Bitmap Paint(const std::string& name, const Platform::Sprite& sprite, float pixelsPerUnit);

}  // namespace Scenes::Look::MapPainter
