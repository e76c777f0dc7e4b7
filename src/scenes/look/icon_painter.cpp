/*
 * Draws a fixed set of white icons, each a function that returns the signed distance from a point
 * to the finished figure. A name is stripped of its prefix and looked up in one table; the
 * function found there is evaluated at every painted pixel and its distance becomes the alpha. The
 * figures are built by joining and cutting basic shapes, so the order matters: what is joined
 * after a cut is not hollowed by it.
 */
#include "scenes/look/icon_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "scenes/look/distance.h"
#include "scenes/look/paint_canvas.h"

namespace Scenes::Look::IconPainter {

namespace {
namespace D = Distance;
constexpr float Pi = 3.14159265358979f;

// Each icon is a signed distance over [-1, 1] squared (the sprite's short side).
using IconShape = std::function<float(Vector2)>;

float Union(float a, float b) { return std::min(a, b); }
// Negating b swaps its inside and outside, so the maximum keeps only the part of a that lies
// outside b.
float Cut(float a, float b) { return std::max(a, -b); }

float Hint(Vector2 q) {
  // A light bulb: glass, neck, two bands of the screw base and three short rays.
  float glass = D::Circle(q, {0, 0.22f}, 0.44f);
  float neck = D::RoundedBox(q, {0, -0.28f}, {0.2f, 0.14f}, 0.05f);
  float bulb = Union(glass, neck);
  float hollow = D::Circle(q, {0, 0.22f}, 0.3f);
  // The hollow is cut before the bands and filament are joined, so those stay solid. Radii 0.44
  // and 0.3 leave a glass wall 0.14 thick, and the box carries the hollow down into the neck.
  float shape = Cut(bulb, Union(hollow, D::Box(q, {0, -0.15f}, {0.1f, 0.2f})));
  shape = Union(shape, D::RoundedBox(q, {0, -0.5f}, {0.2f, 0.05f}, 0.05f));
  shape = Union(shape, D::RoundedBox(q, {0, -0.64f}, {0.13f, 0.05f}, 0.05f));
  shape = Union(shape, D::Segment(q, {0, 0.22f}, {0, 0.05f}, 0.055f));
  for (float a : {Pi * 0.5f, Pi * 0.2f, Pi * 0.8f}) {
    Vector2 dir(std::cos(a), std::sin(a));
    shape = Union(shape, D::Segment(q, Vector2(0, 0.22f) + dir * 0.64f, Vector2(0, 0.22f) + dir * 0.8f, 0.06f));
  }
  return shape;
}

float Reset(Vector2 q) {
  // A circular arrow turning counter-clockwise, its head at the top.
  float ring = D::Arc(q, {0, 0}, 0.56f, 0.11f, Pi * 0.62f, Pi * 2.3f);
  Vector2 tip(std::cos(Pi * 0.62f) * 0.56f, std::sin(Pi * 0.62f) * 0.56f);
  float head = D::Triangle(q, tip + Vector2(-0.05f, 0.3f), tip + Vector2(0.06f, -0.3f), tip + Vector2(-0.34f, -0.08f));
  return Union(ring, head - 0.02f);
}

float Undo(Vector2 q) {
  // An arrow that leaves to the left along the top and hooks round on the right.
  float hook = D::Arc(q, {0.12f, -0.05f}, 0.4f, 0.11f, -Pi * 0.5f, Pi * 0.5f);
  float top = D::Segment(q, {0.12f, 0.35f}, {-0.28f, 0.35f}, 0.11f);
  float bottom = D::Segment(q, {0.12f, -0.45f}, {-0.42f, -0.45f}, 0.11f);
  float head = D::Triangle(q, {-0.72f, 0.35f}, {-0.3f, 0.7f}, {-0.3f, 0.0f}) - 0.03f;
  return Union(Union(hook, top), Union(bottom, head));
}

float Settings(Vector2 q) {
  // A gear of eight teeth round a hole.
  float angle = std::atan2(q.y, q.x);
  float step = 2 * Pi / 8;
  // Only the nearest tooth is measured: at 50 degrees the angle is 1.11 steps, which rounds to the
  // tooth at 45 degrees.
  float nearest = std::round(angle / step) * step;
  Vector2 axis(std::cos(nearest), std::sin(nearest));
  // Turns q into that tooth's frame, x outward along its axis. The tooth spans 0.42 to 0.82 there,
  // so it overlaps the wheel of radius 0.6 without a seam.
  Vector2 local(glm::dot(q, axis), glm::dot(q, Vector2(-axis.y, axis.x)));
  float tooth = D::RoundedBox(local, {0.62f, 0}, {0.2f, 0.13f}, 0.04f);
  float wheel = Union(D::Circle(q, {0, 0}, 0.6f), tooth);
  return Cut(wheel, D::Circle(q, {0, 0}, 0.24f));
}

float Music(Vector2 q) {
  // Two beamed quavers.
  auto head = [&](Vector2 c) {
    Vector2 d = q - c;
    Vector2 r(d.x * 0.9f + d.y * 0.45f, -d.x * 0.45f + d.y * 0.9f);
    // Tilts the point, then measures an ellipse. Scaling by the short half axis makes this an
    // approximate distance, exact only along that axis, but its sign is right everywhere.
    return (glm::length(r / Vector2(0.26f, 0.18f)) - 1) * 0.18f;
  };
  float notes = Union(head({-0.42f, -0.5f}), head({0.44f, -0.36f}));
  notes = Union(notes, D::Box(q, {-0.21f, 0.06f}, {0.055f, 0.56f}));
  notes = Union(notes, D::Box(q, {0.65f, 0.2f}, {0.055f, 0.56f}));
  float beam = D::Segment(q, {-0.21f, 0.54f}, {0.65f, 0.7f}, 0.11f);
  return Union(notes, beam);
}

float Sound(Vector2 q) {
  // A speaker and two waves.
  float box = D::RoundedBox(q, {-0.6f, 0}, {0.14f, 0.2f}, 0.04f);
  float cone = D::Triangle(q, {-0.55f, 0}, {-0.05f, 0.5f}, {-0.05f, -0.5f}) - 0.03f;
  float shape = Union(box, cone);
  shape = Union(shape, D::Arc(q, {-0.1f, 0}, 0.36f, 0.065f, -Pi * 0.28f, Pi * 0.28f));
  shape = Union(shape, D::Arc(q, {-0.1f, 0}, 0.66f, 0.065f, -Pi * 0.3f, Pi * 0.3f));
  return shape;
}

float Menu(Vector2 q) {
  float bars = 1e9f;
  for (float y : {-0.45f, 0.0f, 0.45f}) bars = Union(bars, D::RoundedBox(q, {0, y}, {0.62f, 0.09f}, 0.09f));
  return bars;
}

float Play(Vector2 q) { return D::Triangle(q, {-0.38f, 0.56f}, {-0.38f, -0.56f}, {0.58f, 0}) - 0.08f; }

float Lock(Vector2 q) {
  float body = D::RoundedBox(q, {0, -0.28f}, {0.5f, 0.38f}, 0.1f);
  float shackle = D::Arc(q, {0, 0.22f}, 0.3f, 0.09f, 0, Pi);
  // The legs run from 0 to 0.24, overlapping both the body's top at 0.1 and the ends of the arc at
  // 0.22.
  shackle = Union(shackle, D::Box(q, {-0.3f, 0.12f}, {0.09f, 0.12f}));
  shackle = Union(shackle, D::Box(q, {0.3f, 0.12f}, {0.09f, 0.12f}));
  float keyhole = Union(D::Circle(q, {0, -0.2f}, 0.1f), D::Box(q, {0, -0.36f}, {0.04f, 0.12f}));
  return Cut(Union(body, shackle), keyhole);
}

const std::map<std::string, IconShape>& Icons() {
  // Built on the first call and shared after that; it is never changed, so several threads may
  // read it.
  static const std::map<std::string, IconShape> icons{{"hint", Hint},         {"reset", Reset}, {"undo", Undo},
                                                      {"settings", Settings}, {"music", Music}, {"sound", Sound},
                                                      {"menu", Menu},         {"play", Play},   {"lock", Lock}};
  return icons;
}

std::string BareName(const std::string& name) {
  // Strips at most one prefix.
  for (const char* prefix : {"icon_", "icon/", "icons/"})
    if (name.rfind(prefix, 0) == 0) return name.substr(std::char_traits<char>::length(prefix));
  return name;
}
}  // namespace

bool Knows(const std::string& name) { return Icons().count(BareName(name)) > 0; }

std::optional<Platform::Bitmap> Paint(const std::string& name, const Platform::Sprite& sprite, float pixelsPerUnit) {
  auto it = Icons().find(BareName(name));
  if (it == Icons().end()) return std::nullopt;
  PaintCanvas canvas(sprite.size, pixelsPerUnit);
  float half = std::min(sprite.size.x, sprite.size.y) * 0.5f;
  Vector2 centre = sprite.size * 0.5f;
  // Icon functions work in units of half the short side, so the pixel size is converted as well;
  // otherwise edges would blur or harden with the sprite's size. A 2 by 1 sprite has half = 0.5
  // and sees x from -2 to 2, with the icon centred.
  float upp = canvas.UnitsPerPixel() / half;
  const IconShape& shape = it->second;
  canvas.Fill([&](Vector2 p) { return Grey(1, D::Coverage(shape((p - centre) / half), upp)); });
  return canvas.ToImage();
}

}  // namespace Scenes::Look::IconPainter
