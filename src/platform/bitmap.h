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

// A band of a picture's rows, as fractions of its height: rows First(height) to End(height).
// Bands that meet at the same fraction share no row and leave none out.
struct RowBand {
  double from = 0, to = 1;
  int First(int height) const { return Row(from, height); }
  int End(int height) const { return Row(to, height); }

 private:
  static int Row(double fraction, int height) {
    if (fraction <= 0) return 0;
    if (fraction >= 1) return height;
    return static_cast<int>(fraction * height);
  }
};

// A painter that can paint only a band of a picture's rows (the others left clear), so a large
// picture can be painted over several frames. It may paint more rows than asked.
using SpriteBandPainter = std::function<Bitmap(const Sprite& sprite, float pixelsPerUnit, RowBand band)>;

}  // namespace Platform
