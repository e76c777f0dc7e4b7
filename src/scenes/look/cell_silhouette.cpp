#include "scenes/look/cell_silhouette.h"

#include <algorithm>
#include <cmath>

#include "scenes/look/distance.h"

namespace Scenes::Look {

namespace {
constexpr float Far = 1e6f;
}

CellSilhouette::CellSilhouette(const Generator::Polyomino& cells, float cornerRadius)
    : width(cells.Width()), height(cells.Height()), radius(cornerRadius),
      filled(static_cast<std::size_t>(cells.Width()) * cells.Height(), 0) {
  for (const auto& c : cells.Cells()) filled[static_cast<std::size_t>(c.Y) * width + c.X] = 1;
}

bool CellSilhouette::Has(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  return filled[static_cast<std::size_t>(y) * width + x] != 0;
}

// A cell's square, its corners rounded only where the outline turns outward. Extended, it
// reaches into the neighbours it joins, so shared edges are no boundary.
float CellSilhouette::CellDistance(int x, int y, Vector2 p, bool extendIntoNeighbours) const {
  bool left = Has(x - 1, y), right = Has(x + 1, y), down = Has(x, y - 1), up = Has(x, y + 1);
  Distance::CornerRadii r;
  r.bottomLeft = (!left && !down) ? radius : 0;
  r.bottomRight = (!right && !down) ? radius : 0;
  r.topRight = (!right && !up) ? radius : 0;
  r.topLeft = (!left && !up) ? radius : 0;
  Vector2 lo(x, y), hi(x + 1, y + 1);
  if (extendIntoNeighbours) {
    if (left) lo.x -= 1;
    if (right) hi.x += 1;
    if (down) lo.y -= 1;
    if (up) hi.y += 1;
  }
  return Distance::RoundedBox(p, (lo + hi) * 0.5f, (hi - lo) * 0.5f, r);
}

float CellSilhouette::OutsideDistance(Vector2 p) const {
  float best = Far;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (Has(x, y)) best = std::min(best, CellDistance(x, y, p, false));
  return best;
}

float CellSilhouette::Distance(Vector2 p) const {
  int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
  if (!Has(cx, cy)) return OutsideDistance(p);
  float own = CellDistance(cx, cy, p, true);
  if (own > 0) return OutsideDistance(p);  // in a rounded-off corner
  // Inside: the nearest boundary is the own cell's open sides or an empty neighbour square.
  float depth = -own;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx || dy) && !Has(cx + dx, cy + dy))
        depth = std::min(depth, Distance::Box(p, Vector2(cx + dx + 0.5f, cy + dy + 0.5f), Vector2(0.5f)));
    }
  return -depth;
}

Vector2 CellSilhouette::Normal(Vector2 p) const {
  constexpr float h = 0.01f;
  Vector2 g(Distance(p + Vector2(h, 0)) - Distance(p - Vector2(h, 0)), Distance(p + Vector2(0, h)) - Distance(p - Vector2(0, h)));
  float len = glm::length(g);
  return len > 1e-6f ? g / len : Vector2(0, 1);
}

float CellSilhouette::SeamDistance(Vector2 p) const {
  int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
  if (!Has(cx, cy)) return Far;
  float best = Far;
  if (Has(cx - 1, cy)) best = std::min(best, p.x - cx);
  if (Has(cx + 1, cy)) best = std::min(best, cx + 1 - p.x);
  if (Has(cx, cy - 1)) best = std::min(best, p.y - cy);
  if (Has(cx, cy + 1)) best = std::min(best, cy + 1 - p.y);
  return best;
}

}  // namespace Scenes::Look
