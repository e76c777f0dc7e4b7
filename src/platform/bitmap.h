#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sprite.h"

namespace Platform {

// RGBA8 pixels with straight (not premultiplied) alpha, rows from the bottom up, so y grows
// upward as it does in the world.
struct Bitmap {
  int Width = 0;
  int Height = 0;
  // Pixels the picture reaches past the sprite's box on every side (rims, shadows, glows): the
  // box is the inner (Width - 2 Margin) x (Height - 2 Margin) pixels.
  int Margin = 0;
  std::vector<std::uint8_t> Pixels;

  Bitmap() = default;
  Bitmap(int width, int height, int margin = 0)
      : Width(width), Height(height), Margin(margin), Pixels(static_cast<std::size_t>(width) * height * 4, 0) {}

  bool Empty() const { return Width <= 0 || Height <= 0; }
  int BoxWidth() const { return Width - 2 * Margin; }
  int BoxHeight() const { return Height - 2 * Margin; }
  std::uint8_t* At(int x, int y) { return Pixels.data() + (static_cast<std::size_t>(y) * Width + x) * 4; }
  const std::uint8_t* At(int x, int y) const { return Pixels.data() + (static_cast<std::size_t>(y) * Width + x) * 4; }
};

// Paints a sprite for the renderer's atlas. The sprite's box is about size x pixelsPerUnit
// pixels; a painter may choose fewer for soft pictures, the renderer stretches the image onto
// the box either way.
using SpritePainter = std::function<Bitmap(const Sprite& sprite, float pixelsPerUnit)>;

}  // namespace Platform
