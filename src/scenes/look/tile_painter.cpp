#include "scenes/look/tile_painter.h"

#include <algorithm>
#include <cmath>

#include "scenes/look/bevel.h"
#include "scenes/look/distance.h"
#include "scenes/look/paint_canvas.h"

namespace Scenes::Look::TilePainter {

namespace {
using Distance::Coverage;
using Distance::SmoothStep;

// Tiles stop short of their cell's edge so the board reads as a grid.
constexpr float TileInset = 0.055f;
constexpr float TileRadius = 0.14f;
}  // namespace

Platform::Bitmap BoardTile(Vector2 size, float pixelsPerUnit) {
  PaintCanvas canvas(size, pixelsPerUnit);
  float upp = canvas.UnitsPerPixel();
  Vector2 half = size * 0.5f - Vector2(TileInset);
  auto shape = [&](Vector2 p) { return Distance::RoundedBox(p, size * 0.5f, half, TileRadius); };
  canvas.Fill([&](Vector2 p) {
    BevelSample s = SampleBevel(shape, p, upp, 0.09f);
    if (s.coverage <= 0) return Vector4(0);
    // A slot sunk into the board: the wall facing the light lies in shade, the far one is lit.
    float rim = EdgeWeight(s.distance, 0.09f);
    float value = 0.9f + 0.04f * (p.y / size.y - 0.5f) - rim * s.facing * 0.14f;
    return Grey(std::clamp(value, 0.0f, 1.0f), s.coverage);
  });
  return canvas.ToImage();
}

Platform::Bitmap HighlightTile(Vector2 size, float pixelsPerUnit) {
  PaintCanvas canvas(size, pixelsPerUnit);
  float upp = canvas.UnitsPerPixel();
  Vector2 half = size * 0.5f - Vector2(TileInset * 0.6f);
  canvas.Fill([&](Vector2 p) {
    float d = Distance::RoundedBox(p, size * 0.5f, half, TileRadius);
    float body = Coverage(d, upp);
    // A bright rim inside a softer fill: where the piece will land.
    float rim = Coverage(std::abs(d + 0.05f) - 0.035f, upp);
    return Grey(1, std::max(0.6f * body, rim));
  });
  return canvas.ToImage();
}

Platform::Bitmap Sparkle(Vector2 size, float pixelsPerUnit) {
  PaintCanvas canvas(size, pixelsPerUnit);
  Vector2 centre = size * 0.5f;
  float radius = std::min(size.x, size.y) * 0.5f;
  canvas.Fill([&](Vector2 p) {
    Vector2 q = (p - centre) / radius;
    float r2 = glm::dot(q, q);
    float glow = std::exp(-r2 * 4.5f);
    float core = std::exp(-r2 * 40.0f);
    // Four faint rays make it twinkle rather than blur.
    float rays = std::exp(-std::abs(q.x) * 24.0f) * std::exp(-q.y * q.y * 3.0f) +
                 std::exp(-std::abs(q.y) * 24.0f) * std::exp(-q.x * q.x * 3.0f);
    float fade = 1 - SmoothStep(0.8f, 1.0f, std::sqrt(r2));
    return Grey(1, std::min(1.0f, (0.75f * glow + core + 0.45f * rays) * fade));
  });
  return canvas.ToImage();
}

}  // namespace Scenes::Look::TilePainter
