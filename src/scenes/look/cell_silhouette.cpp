#include "scenes/look/cell_silhouette.h"

#include <algorithm>
#include <cmath>

namespace Scenes::Look {

namespace {
constexpr float Far = 1e6f;
}

CellSilhouette::CellSilhouette(const Generator::Polyomino& cells, float cornerRadius)
    : width(cells.Width()),
      height(cells.Height()),
      radius(cornerRadius),
      shapes(static_cast<std::size_t>(cells.Width() + 2) * (cells.Height() + 2)) {
  auto slot = [&](int x, int y) -> CellShape& { return shapes[static_cast<std::size_t>(y + 1) * (width + 2) + x + 1]; };
  for (const auto& c : cells.Cells()) {
    slot(c.X, c.Y).filled = true;
    filledCells.emplace_back(c.X, c.Y);
  }
  // A cell's corners are rounded only where the outline turns outward.
  for (const Vector2Int& c : filledCells) {
    CellShape& s = slot(c.x, c.y);
    s.left = Has(c.x - 1, c.y);
    s.right = Has(c.x + 1, c.y);
    s.down = Has(c.x, c.y - 1);
    s.up = Has(c.x, c.y + 1);
    s.radii.bottomLeft = (!s.left && !s.down) ? radius : 0;
    s.radii.bottomRight = (!s.right && !s.down) ? radius : 0;
    s.radii.topRight = (!s.right && !s.up) ? radius : 0;
    s.radii.topLeft = (!s.left && !s.up) ? radius : 0;
  }
}

const CellSilhouette::CellShape& CellSilhouette::At(int x, int y) const {
  static const CellShape blank;
  if (x < -1 || y < -1 || x > width || y > height) return blank;
  return shapes[static_cast<std::size_t>(y + 1) * (width + 2) + x + 1];
}

bool CellSilhouette::Has(int x, int y) const { return At(x, y).filled; }

// A cell's square with its own corners. Extended, it reaches into the neighbours it joins, so
// shared edges are no boundary.
float CellSilhouette::CellDistance(int x, int y, Vector2 p, bool extendIntoNeighbours) const {
  const CellShape& s = At(x, y);
  Vector2 lo(x, y), hi(x + 1, y + 1);
  if (extendIntoNeighbours) {
    if (s.left) lo.x -= 1;
    if (s.right) hi.x += 1;
    if (s.down) lo.y -= 1;
    if (s.up) hi.y += 1;
  }
  return Distance::RoundedBox(p, (lo + hi) * 0.5f, (hi - lo) * 0.5f, s.radii);
}

float CellSilhouette::OutsideDistance(Vector2 p) const {
  // Cells two or more steps from the point's own are at least a unit away, so when a nearer
  // cell is within a unit the neighbourhood alone gives the exact answer.
  int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
  float best = Far;
  for (int y = cy - 1; y <= cy + 1; ++y)
    for (int x = cx - 1; x <= cx + 1; ++x)
      if (Has(x, y)) best = std::min(best, CellDistance(x, y, p, false));
  if (best <= 1) return best;
  for (const Vector2Int& c : filledCells) best = std::min(best, CellDistance(c.x, c.y, p, false));
  return best;
}

float CellSilhouette::Distance(Vector2 p) const {
  int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
  if (!Has(cx, cy)) return OutsideDistance(p);
  float own = CellDistance(cx, cy, p, true);
  if (own > 0) return OutsideDistance(p);  // in a rounded-off corner
  // Inside: the nearest boundary is the own cell's open sides or the corner of an empty
  // diagonal neighbour.
  const CellShape& s = At(cx, cy);
  float fx = p.x - cx, fy = p.y - cy;
  float depth = -own;
  if (!s.left) depth = std::min(depth, fx);
  if (!s.right) depth = std::min(depth, 1 - fx);
  if (!s.down) depth = std::min(depth, fy);
  if (!s.up) depth = std::min(depth, 1 - fy);
  auto corner = [&](int dx, int dy, float ax, float ay) {
    if (!Has(cx + dx, cy + dy)) depth = std::min(depth, std::sqrt(ax * ax + ay * ay));
  };
  corner(-1, -1, fx, fy);
  corner(1, -1, 1 - fx, fy);
  corner(1, 1, 1 - fx, 1 - fy);
  corner(-1, 1, fx, 1 - fy);
  return -depth;
}

Vector2 CellSilhouette::Normal(Vector2 p) const {
  constexpr float h = 0.01f;
  Vector2 g(Distance(p + Vector2(h, 0)) - Distance(p - Vector2(h, 0)),
            Distance(p + Vector2(0, h)) - Distance(p - Vector2(0, h)));
  float len = glm::length(g);
  return len > 1e-6f ? g / len : Vector2(0, 1);
}

float CellSilhouette::SeamDistance(Vector2 p) const {
  int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
  const CellShape& s = At(cx, cy);
  if (!s.filled) return Far;
  float best = Far;
  if (s.left) best = std::min(best, p.x - cx);
  if (s.right) best = std::min(best, cx + 1 - p.x);
  if (s.down) best = std::min(best, p.y - cy);
  if (s.up) best = std::min(best, cy + 1 - p.y);
  return best;
}

}  // namespace Scenes::Look
