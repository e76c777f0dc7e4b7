#pragma once
#include <cmath>

#include "platform/math.h"
#include "scenes/look/distance.h"

namespace Scenes::Look {

// What a point of a shape needs for a soft bevel lit from the top left.
struct BevelSample {
  float distance = 0;  // signed, negative inside
  float coverage = 0;  // anti-aliased
  float facing = 0;    // -1..1: how much the outline near the point faces the light
};

// The light comes from the top left, as on a phone held upright under a lamp.
inline Platform::Vector2 LightDirection() { return glm::normalize(Platform::Vector2(-1, 1)); }

// The facing is only worked out where a bevel of the given width shows (inside the outline and
// within that depth of it); elsewhere it is 0, so deep insides cost one distance, not five.
template <typename SignedDistance>
BevelSample SampleBevel(const SignedDistance& shape, Platform::Vector2 p, float unitsPerPixel, float bevelWidth) {
  BevelSample s;
  s.distance = shape(p);
  s.coverage = Distance::Coverage(s.distance, unitsPerPixel);
  if (s.coverage <= 0 || s.distance <= -bevelWidth) return s;
  float h = unitsPerPixel * 0.5f;
  Platform::Vector2 g(shape(p + Platform::Vector2(h, 0)) - shape(p - Platform::Vector2(h, 0)),
                      shape(p + Platform::Vector2(0, h)) - shape(p - Platform::Vector2(0, h)));
  float len = glm::length(g);
  s.facing = len > 1e-6f ? glm::dot(g / len, LightDirection()) : 0.0f;
  return s;
}

// 1 on the outline, fading to 0 at the given depth inside.
inline float EdgeWeight(float distance, float width) {
  float t = std::fmin(std::fmax(-distance / width, 0.0f), 1.0f);
  return (1 - t) * (1 - t);
}

}  // namespace Scenes::Look
