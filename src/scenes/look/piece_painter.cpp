#include "scenes/look/piece_painter.h"

#include <algorithm>
#include <cmath>

#include "scenes/look/bevel.h"
#include "scenes/look/distance.h"
#include "scenes/look/paint_canvas.h"

namespace Scenes::Look::PiecePainter {

namespace {
using Distance::Coverage;
using Distance::SmoothStep;

constexpr float BevelWidth = 0.15f;
constexpr float ShadowSoftness = 0.16f;
constexpr float GhostInset = 0.08f;

Vector2 SizeOf(const CellSilhouette& cells) {
  return {static_cast<float>(cells.Width()), static_cast<float>(cells.Height())};
}

// Two pixels of margin keep the anti-aliased edge whole.
float EdgeMargin(float pixelsPerUnit) { return 2.0f / std::max(pixelsPerUnit, 1.0f); }

float BodyValue(const CellSilhouette& cells, Vector2 p, const BevelSample& s) {
  float height = static_cast<float>(cells.Height());
  // A gentle fall of light down the piece, and each cell a touch brighter at its middle.
  float value = 0.76f + 0.06f * (p.y / height - 0.5f);
  Vector2 inCell = p - glm::floor(p) - Vector2(0.5f);
  value += 0.035f * (1 - std::min(1.0f, glm::length(inCell) * 1.6f));
  // The bevel: the rim facing the light is lit, the far one falls into shade.
  float rim = EdgeWeight(s.distance, BevelWidth);
  value += rim * s.facing * (s.facing > 0 ? 0.34f : 0.3f);
  // A thin dark line right at the edge so light colours keep their shape.
  value *= 1 - 0.12f * EdgeWeight(s.distance, 0.03f);
  // Grooves where two cells meet: a soft dark line with a lit lip on its far side.
  float seam = cells.SeamDistance(p);
  value *= 1 - 0.22f * (1 - SmoothStep(0.008f, 0.045f, seam));
  value += 0.08f * (1 - SmoothStep(0.03f, 0.07f, std::abs(seam - 0.06f))) * (seam < 1 ? 1.0f : 0.0f);
  return std::clamp(value, 0.0f, 1.0f);
}
}  // namespace

Platform::Bitmap Body(const CellSilhouette& cells, float pixelsPerUnit) {
  PaintCanvas canvas(SizeOf(cells), pixelsPerUnit, EdgeMargin(pixelsPerUnit));
  auto shape = [&](Vector2 p) { return cells.Distance(p) + BodyInset; };
  float upp = canvas.UnitsPerPixel();
  canvas.Fill([&](Vector2 p) {
    BevelSample s = SampleBevel(shape, p, upp, BevelWidth);
    if (s.coverage <= 0) return Vector4(0);
    return Grey(BodyValue(cells, p, s), s.coverage);
  });
  return canvas.ToImage();
}

Platform::Bitmap Outline(const CellSilhouette& cells, float pixelsPerUnit) {
  PaintCanvas canvas(SizeOf(cells), pixelsPerUnit, OutlineGrowth + EdgeMargin(pixelsPerUnit));
  float upp = canvas.UnitsPerPixel();
  canvas.Fill([&](Vector2 p) { return Grey(1, Coverage(cells.Distance(p) - OutlineGrowth, upp)); });
  return canvas.ToImage();
}

Platform::Bitmap Shadow(const CellSilhouette& cells, float pixelsPerUnit) {
  // Soft pictures need few pixels; the renderer stretches them.
  PaintCanvas canvas(SizeOf(cells), pixelsPerUnit * 0.5f, 2.2f * ShadowSoftness);
  canvas.Fill([&](Vector2 p) {
    float a = 1 - SmoothStep(-ShadowSoftness, ShadowSoftness * 1.6f, cells.Distance(p));
    return Grey(1, a * a * (3 - 2 * a));
  });
  return canvas.ToImage();
}

Platform::Bitmap Flare(const CellSilhouette& cells, float pixelsPerUnit) {
  PaintCanvas canvas(SizeOf(cells), pixelsPerUnit, 0);
  float upp = canvas.UnitsPerPixel();
  Vector2 size = SizeOf(cells);
  // A broad band and a thin one across the piece, running from top left to bottom right.
  float diagonal = (size.x + size.y) / std::sqrt(2.0f);
  float centre = diagonal * 0.42f;
  canvas.Fill([&](Vector2 p) {
    float inside = Coverage(cells.Distance(p) + BodyInset + 0.04f, upp);
    float u = (p.x + p.y) / std::sqrt(2.0f);
    float broad = std::exp(-std::pow((u - centre) / 0.3f, 2.0f));
    float thin = 0.6f * std::exp(-std::pow((u - centre - 0.55f) / 0.09f, 2.0f));
    return Grey(1, inside * std::min(1.0f, broad + thin));
  });
  return canvas.ToImage();
}

Platform::Bitmap Ghost(const CellSilhouette& cells, float pixelsPerUnit) {
  PaintCanvas canvas(SizeOf(cells), pixelsPerUnit, EdgeMargin(pixelsPerUnit));
  float upp = canvas.UnitsPerPixel();
  constexpr float lineHalfWidth = 0.045f;
  constexpr float dashPeriod = 1.0f / 3.0f, dashHalfLength = 0.1f;
  canvas.Fill([&](Vector2 p) {
    float d = cells.Distance(p) + GhostInset;
    float fill = 0.3f * Coverage(d, upp);
    // Dashes along each edge, three to a cell side and centred on it, so corners fall in gaps.
    Vector2 n = cells.Normal(p);
    float along = std::abs(n.x) > std::abs(n.y) ? p.y : p.x;
    float phase = along - std::floor(along / dashPeriod) * dashPeriod - dashPeriod * 0.5f;
    float dash = Coverage(std::abs(phase) - dashHalfLength, upp);
    float line = Coverage(std::abs(d) - lineHalfWidth, upp);
    float alpha = std::max({fill, line * (0.55f + 0.45f * dash)});
    return Grey(1, alpha);
  });
  return canvas.ToImage();
}

}  // namespace Scenes::Look::PiecePainter
