#pragma once
#include <optional>
#include <string>

#include "platform/bitmap.h"
#include "platform/sprite.h"

// Simple, clear icons in white on clear, drawn from distance functions.
namespace Scenes::Look::IconPainter {

// Names: hint, reset, settings, music, sound, menu, play, lock (also "icon_<name>" and
// "icon/<name>"). Nothing for a name it does not know.
bool Knows(const std::string& name);
std::optional<Platform::Bitmap> Paint(const std::string& name, const Platform::Sprite& sprite, float pixelsPerUnit);

}  // namespace Scenes::Look::IconPainter
