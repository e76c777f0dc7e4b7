/*
 * Gives signed distances from a point to simple shapes and turns them into pixel opacity. Results
 * combine by plain arithmetic: taking a value off grows a shape, minimum joins two and maximum
 * intersects them. The polygon figures find their nearest edge first, then settle the sign with a
 * separate inside test.
 */
#include "scenes/look/distance.h"

#include <algorithm>
#include <cmath>

namespace Scenes::Look::Distance {

namespace {
constexpr float Pi = 3.14159265358979f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // The clamp keeps the nearest point between the ends; a segment of zero length skips the
  // division and measures to a.
  float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}
}  // namespace

float Box(Vector2 p, Vector2 centre, Vector2 half) {
  Vector2 d = glm::abs(p - centre) - half;
  return glm::length(glm::max(d, Vector2(0))) + std::min(std::max(d.x, d.y), 0.0f);
}

float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, CornerRadii radii) {
  Vector2 q = p - centre;
  float r = q.x >= 0 ? (q.y >= 0 ? radii.topRight : radii.bottomRight) : (q.y >= 0 ? radii.topLeft : radii.bottomLeft);
  // Shrinking the box by r and taking r off the result rounds the corner; the cap stops the shrunk
  // box turning inside out.
  r = std::min({r, half.x, half.y});
  Vector2 d = glm::abs(q) - half + Vector2(r);
  return glm::length(glm::max(d, Vector2(0))) + std::min(std::max(d.x, d.y), 0.0f) - r;
}

float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
  return RoundedBox(p, centre, half, CornerRadii{radius, radius, radius, radius});
}

float Circle(Vector2 p, Vector2 centre, float radius) { return glm::length(p - centre) - radius; }

float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) { return SegmentDistance(p, a, b) - halfWidth; }

float Arc(Vector2 p, Vector2 centre, float radius, float halfWidth, float from, float to) {
  Vector2 q = p - centre;
  float angle = std::atan2(q.y, q.x);
  // Angles inside the span measure to the ring; outside, to the nearer end cap.
  auto inSpan = [&](float a) {
    while (a < from) a += 2 * Pi;
    // With a span of 0.62 Pi to 2.3 Pi, angle 0 is lifted to 2 Pi and lies inside, while 0.5 Pi
    // becomes 2.5 Pi and falls in the gap.
    return a <= to;
  };
  if (inSpan(angle)) return std::abs(glm::length(q) - radius) - halfWidth;
  Vector2 a(std::cos(from) * radius, std::sin(from) * radius);
  Vector2 b(std::cos(to) * radius, std::sin(to) * radius);
  return std::min(glm::length(q - a), glm::length(q - b)) - halfWidth;
}

float Star(Vector2 p, Vector2 centre, float outerRadius, float innerRadius) {
  // The star's outline as a polygon of ten points, alternately outer and inner; the directions
  // are worked out once, as stars are painted a pixel at a time.
  struct Directions {
    Vector2 at[11];
    Directions() {
      for (int i = 0; i <= 10; ++i) {
        float angle = Pi / 2 + i * Pi / 5;
        at[i] = Vector2(std::cos(angle), std::sin(angle));
      }
    }
  };
  static const Directions directions;
  Vector2 q = p - centre;
  float best = 1e9f;
  bool inside = false;
  Vector2 prev;
  for (int i = 0; i <= 10; ++i) {
    Vector2 v = directions.at[i] * ((i % 2 == 0) ? outerRadius : innerRadius);
    if (i > 0) {
      best = std::min(best, SegmentDistance(q, prev, v));
      // An odd number of edges crossed to the right of q means inside. Level edges fail the first
      // test, so the division never meets a zero height.
      if ((prev.y > q.y) != (v.y > q.y) && q.x < (v.x - prev.x) * (q.y - prev.y) / (v.y - prev.y) + prev.x)
        inside = !inside;
    }
    prev = v;
  }
  return inside ? -best : best;
}

float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  float d = std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
  float s1 = Cross(b - a, p - a), s2 = Cross(c - b, p - b), s3 = Cross(a - c, p - c);
  // Accepts corners given in either winding, clockwise or counter-clockwise.
  bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
  return inside ? -d : d;
}

// Half a pixel inside the edge gives 1, the edge itself 0.5, and half a pixel outside 0.
float Coverage(float distance, float unitsPerPixel) { return std::clamp(0.5f - distance / unitsPerPixel, 0.0f, 1.0f); }

float SmoothStep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace Scenes::Look::Distance
