#include "scenes/look/background_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "scenes/look/distance.h"
#include "scenes/look/paint_canvas.h"

namespace Scenes::Look::BackgroundPainter {

namespace {
using Platform::Vector3;

struct Scheme {
  Vector3 top, bottom, glow, shade;
};

Vector3 Hex(unsigned rgb) { return Vector3((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF) / 255.0f; }

const Scheme Schemes[] = {
    {Hex(0x2C4352), Hex(0x172229), Hex(0x5E8FA3), Hex(0x0F171C)},  // deep teal dusk
    {Hex(0x3E3354), Hex(0x1C1826), Hex(0x9C7FB8), Hex(0x120F18)},  // plum evening
    {Hex(0x2E4A43), Hex(0x15211E), Hex(0x7FB39A), Hex(0x0C1412)},  // pine green
    {Hex(0x4A3A3C), Hex(0x1E191B), Hex(0xC79A7E), Hex(0x141011)},  // warm slate
};

// A small deterministic generator so every run paints the same picture.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xFFFFFF) / static_cast<float>(0x1000000);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state;
};

struct SoftShape {
  Vector2 centre;
  float radius;
  float strength;  // positive lightens towards the glow colour, negative darkens
};

std::vector<SoftShape> Shapes(int index) {
  Dice dice(static_cast<std::uint32_t>(index) + 17u);
  std::vector<SoftShape> shapes;
  for (int i = 0; i < 5; ++i) {
    SoftShape s;
    s.centre = {dice.Range(-0.1f, 1.1f), dice.Range(0.0f, 1.0f)};
    s.radius = dice.Range(0.18f, 0.45f);
    s.strength = (i % 3 == 2) ? -dice.Range(0.2f, 0.35f) : dice.Range(0.1f, 0.2f);
    shapes.push_back(s);
  }
  return shapes;
}

// Half a step of 8-bit noise, so the long gradients do not band.
float Dither(Vector2 p) {
  float h = std::sin(p.x * 12.9898f + p.y * 78.233f) * 43758.5453f;
  return (h - std::floor(h) - 0.5f) / 255.0f;
}
}  // namespace

Platform::Bitmap Paint(int index, Vector2 size, float pixelsPerUnit) {
  int count = static_cast<int>(std::size(Schemes));
  int safeIndex = std::max(index, 0);
  Scheme scheme = Schemes[safeIndex % count];
  if (safeIndex >= count) std::swap(scheme.glow, scheme.top);  // later pictures turn the light round
  auto shapes = Shapes(safeIndex);
  float aspect = size.x / std::max(size.y, 1e-3f);
  // Soft pictures need few pixels; the renderer stretches them.
  PaintCanvas canvas(size, pixelsPerUnit * 0.25f);
  float waveSeed = static_cast<float>(safeIndex) * 1.7f;
  float upp = canvas.UnitsPerPixel();
  canvas.Fill([&](Vector2 p) {
    Vector2 u = p / size;
    float t = Distance::SmoothStep(0.0f, 1.0f, u.y);
    Vector3 colour = glm::mix(scheme.bottom, scheme.top, t);
    for (const SoftShape& s : shapes) {
      Vector2 d = (u - s.centre) * Vector2(aspect, 1);
      float w = 1 - Distance::SmoothStep(0.0f, s.radius, glm::length(d));
      w *= w;
      colour = glm::mix(colour, s.strength > 0 ? scheme.glow : scheme.shade, w * std::abs(s.strength));
    }
    // A broad, slow wave of light across the lower middle.
    float wave = 0.38f + 0.05f * std::sin(u.x * 5.0f + waveSeed) + 0.03f * std::sin(u.x * 11.0f - waveSeed);
    float across = (u.y - wave) / 0.06f;
    float band = std::exp(-across * across);
    colour = glm::mix(colour, scheme.glow, 0.09f * band);
    colour += Vector3(Dither(p / upp));
    return Vector4(colour, 1);
  });
  return canvas.ToImage();
}

}  // namespace Scenes::Look::BackgroundPainter
