/*
 * Holds a float picture that painters shade by point, then converts it to bytes. Its size and band
 * of rows are fixed at construction, the band coming from a per-thread setting that a scoped
 * object changes and restores.
 */
#include "scenes/look/paint_canvas.h"

#include <algorithm>
#include <cmath>

namespace Scenes::Look {

namespace {
// Keeps a picture within what one atlas page holds, whatever scale is asked for.
constexpr int MaxSide = 2000;

thread_local Platform::RowBand rowsPainted;
}  // namespace

PaintCanvas::OnlyRows::OnlyRows(Platform::RowBand band) : saved(rowsPainted) { rowsPainted = band; }
PaintCanvas::OnlyRows::~OnlyRows() { rowsPainted = saved; }

PaintCanvas::PaintCanvas(Vector2 boxSize, float pixelsPerUnit, float marginUnits)
    : size(glm::max(boxSize, Vector2(1e-3f))) {
  float ppu = std::max(pixelsPerUnit, 1e-3f);
  float longest = std::max(size.x, size.y) + 2 * marginUnits;
  // Thirty units at 100 pixels each would need 3000, so the scale drops to about 66.7; margins
  // count towards the limit.
  if (longest * ppu > MaxSide) ppu = MaxSide / longest;
  boxWidth = std::max(1, static_cast<int>(std::lround(size.x * ppu)));
  boxHeight = std::max(1, static_cast<int>(std::lround(size.y * ppu)));
  margin = marginUnits > 0 ? static_cast<int>(std::ceil(marginUnits * ppu)) : 0;
  width = boxWidth + 2 * margin;
  height = boxHeight + 2 * margin;
  // Taken from the rounded width, so it matches the pixels really made rather than the scale asked
  // for.
  unitsPerPixel = size.x / boxWidth;
  firstRow = rowsPainted.First(height);
  endRow = rowsPainted.End(height);
  pixels.assign(static_cast<std::size_t>(width) * std::max(endRow - firstRow, 0), Vector4(0));
}

void PaintCanvas::Blend(Vector4& under, Vector4 over) {
  // Two half-opaque layers give 0.75. A result of zero returns early, since the colour is divided
  // by it.
  float a = over.a + under.a * (1 - over.a);
  if (a <= 0) {
    under = Vector4(0);
    return;
  }
  Platform::Vector3 rgb = (Platform::Vector3(over) * over.a + Platform::Vector3(under) * under.a * (1 - over.a)) / a;
  under = Vector4(rgb, a);
}

Platform::Bitmap PaintCanvas::ToImage() const {
  // The image has full height even for a band, so rows keep their positions.
  Platform::Bitmap image(width, height, margin);
  // Rounds half up, as lround does for these non-negative values, without its call.
  auto byte = [](float v) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  for (int y = firstRow; y < endRow; ++y)
    for (int x = 0; x < width; ++x) {
      const Vector4& c = pixels[Index(x, y)];
      std::uint8_t* out = image.At(x, y);
      out[0] = byte(c.r);
      out[1] = byte(c.g);
      out[2] = byte(c.b);
      out[3] = byte(c.a);
    }
  return image;
}

}  // namespace Scenes::Look
