#pragma once
#include <vector>

#include "platform/bitmap.h"
#include "platform/math.h"

namespace Scenes::Look {

using Platform::Vector2;
using Platform::Vector4;

// A float RGBA picture (straight alpha) the painters draw into, addressed in sprite units:
// (0, 0) is the box's bottom-left corner, (size.x, size.y) its top-right; the margin lies
// outside that.
class PaintCanvas {
 public:
  // The sprite's box at about pixelsPerUnit, widened by marginUnits on every side.
  PaintCanvas(Vector2 size, float pixelsPerUnit, float marginUnits = 0);

  int Width() const { return width; }
  int Height() const { return height; }
  Vector2 Size() const { return size; }
  float UnitsPerPixel() const { return unitsPerPixel; }
  // The centre of pixel (x, y) in sprite units.
  Vector2 Point(int x, int y) const {
    return {(x - margin + 0.5f) * size.x / boxWidth, (y - margin + 0.5f) * size.y / boxHeight};
  }

  // While one lives, the canvases made on this thread paint only that band of their rows and
  // leave the rest clear: a picture painted band by band, each pixel as it would be whole.
  class OnlyRows {
   public:
    explicit OnlyRows(Platform::RowBand band);
    ~OnlyRows();
    OnlyRows(const OnlyRows&) = delete;
    OnlyRows& operator=(const OnlyRows&) = delete;

   private:
    Platform::RowBand saved;
  };

  // Sets every pixel to shade(point), an RGBA colour with straight alpha.
  template <typename Shade>
  void Fill(Shade shade) {
    for (int y = firstRow; y < endRow; ++y)
      for (int x = 0; x < width; ++x) pixels[Index(x, y)] = shade(Point(x, y));
  }
  // Lays shade(point) over what is there.
  template <typename Shade>
  void Over(Shade shade) {
    for (int y = firstRow; y < endRow; ++y)
      for (int x = 0; x < width; ++x) Blend(pixels[Index(x, y)], shade(Point(x, y)));
  }

  Vector4 Get(int x, int y) const { return y >= firstRow && y < endRow ? pixels[Index(x, y)] : Vector4(0); }
  Platform::Bitmap ToImage() const;

 private:
  static void Blend(Vector4& under, Vector4 over);
  // Only the rows painted are kept: a band of a large picture costs the band, not the picture.
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y - firstRow) * width + x; }

  Vector2 size;
  int boxWidth = 1, boxHeight = 1, margin = 0, width = 1, height = 1;
  int firstRow = 0, endRow = 1;  // the rows painted
  float unitsPerPixel = 1;
  std::vector<Vector4> pixels;
};

// A grey of the given value with an alpha: the painters paint in grey where the scene tints.
inline Vector4 Grey(float value, float alpha = 1) { return {value, value, value, alpha}; }

}  // namespace Scenes::Look
