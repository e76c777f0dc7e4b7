#pragma once
#include "platform/math.h"

// Signed distances (negative inside) of the simple figures the look is drawn from, in the
// units of the point given.
namespace Scenes::Look::Distance {

using Platform::Vector2;

float Box(Vector2 p, Vector2 centre, Vector2 half);
// A box whose four corners may each be rounded or square.
struct CornerRadii {
  float bottomLeft = 0, bottomRight = 0, topRight = 0, topLeft = 0;
};
float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, CornerRadii radii);
float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius);
float Circle(Vector2 p, Vector2 centre, float radius);
// A stroke of the given half width along a segment, with round ends.
float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth);
// A ring (circle outline) of the given half width, cut to the part whose angle from +x
// (counter-clockwise, radians) lies in [from, to].
float Arc(Vector2 p, Vector2 centre, float radius, float halfWidth, float from, float to);
// A five-pointed star, one point straight up.
float Star(Vector2 p, Vector2 centre, float outerRadius, float innerRadius);
float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c);

// Anti-aliased coverage of a shape at a pixel size (units per pixel).
float Coverage(float distance, float unitsPerPixel);
float SmoothStep(float edge0, float edge1, float x);

}  // namespace Scenes::Look::Distance
