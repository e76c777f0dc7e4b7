/*
 * Paints the round map buttons in layers from back to front: a halo, a shadow over it, a darker
 * lip, then the bevelled face with an optional gold ring. The kind of button only selects a Style,
 * whose lengths are shares of the radius, so one shading function serves all kinds. The locked
 * kind then gets a lock blended straight into the finished bytes, since it comes from the icon
 * painter as a picture of its own.
 */
#include "scenes/look/map_painter.h"

#include <algorithm>
#include <cmath>

#include "scenes/look/bevel.h"
#include "scenes/look/distance.h"
#include "scenes/look/icon_painter.h"
#include "scenes/look/paint_canvas.h"
#include "scenes/palette.h"

namespace Scenes::Look::MapPainter {

namespace {
using Distance::Coverage;
using Distance::SmoothStep;
using Platform::Vector3;

Vector3 Rgb(Platform::Color c) { return {c.r, c.g, c.b}; }

std::string Bare(const std::string& name) { return name.rfind("map/button_", 0) == 0 ? name.substr(11) : name; }

struct Style {
  Vector3 face;
  float lift;  // how far the face stands off the lip, as a share of the radius
  float ring;  // gold ring width, as a share of the radius; 0 for none
  float glow;  // halo strength
  bool lock;
};

Style StyleOf(const std::string& kind) {
  Vector3 face = Rgb(Palette::ButtonFace);
  if (kind == "locked") return {face * 0.62f, 0.01f, 0, 0, true};
  if (kind == "next") return {face * 1.12f, 0.05f, 0.1f, 0.55f, false};
  if (kind == "next_pressed") return {face, 0.015f, 0.1f, 0.3f, false};
  // Every other kind, "open" included, gets the plain style.
  return {face, 0.05f, 0, 0, false};
}
}  // namespace

bool Knows(const std::string& name) {
  std::string kind = Bare(name);
  return kind == "open" || kind == "locked" || kind == "next" || kind == "next_pressed";
}

Platform::Bitmap Paint(const std::string& name, const Platform::Sprite& sprite, float pixelsPerUnit) {
  Style style = StyleOf(Bare(name));
  PaintCanvas canvas(sprite.size, pixelsPerUnit);
  float upp = canvas.UnitsPerPixel();
  float r = std::min(sprite.size.x, sprite.size.y) * 0.5f;
  Vector2 centre = sprite.size * 0.5f;
  // The disc leaves room around it for the halo.
  float faceRadius = r * 0.78f;
  // The lift is split between face and lip, so the pair stays centred: at 0.05 each moves 0.025 r.
  // The pressed style's 0.015 brings them closer together.
  Vector2 faceCentre = centre + Vector2(0, r * style.lift * 0.5f);
  Vector2 lipCentre = centre - Vector2(0, r * style.lift * 0.5f);
  auto face = [&](Vector2 p) { return Distance::Circle(p, faceCentre, faceRadius); };
  Vector3 gold = Rgb(Palette::Accent);
  Vector3 lockColour = Rgb(Palette::StarEmpty);
  canvas.Fill([&](Vector2 p) {
    float beyond = std::max(glm::length(p - centre) - faceRadius, 0.0f) / (r * 0.12f);
    // The last factor fades the halo to nothing between 0.9 r and r, so it is not cut off at the
    // edge of the picture.
    float halo = style.glow * std::exp(-beyond * beyond) * (1 - SmoothStep(0.9f * r, r, glm::length(p - centre)));
    Vector4 out(gold, halo);
    float shadow = 0.35f * (1 - SmoothStep(-r * 0.02f, r * 0.1f,
                                           Distance::Circle(p, lipCentre - Vector2(0, r * 0.03f), faceRadius)));
    // The shadow lies over the halo: black, straight alpha.
    float a = shadow + out.a * (1 - shadow);
    // With a halo of 0.55 and a shadow of 0.35, a is 0.7075 and the gold keeps 0.3575 / 0.7075,
    // about half its brightness. The test avoids dividing by zero.
    out = a > 0 ? Vector4(Vector3(out) * out.a * (1 - shadow) / a, a) : Vector4(0);
    float lip = Coverage(Distance::Circle(p, lipCentre, faceRadius), upp);
    out = glm::mix(out, Vector4(style.face * 0.6f, 1), lip);
    BevelSample s = SampleBevel(face, p, upp, r * 0.14f);
    if (s.coverage > 0) {
      // Runs from 0 at the bottom of the face to 1 at its top, brightening the face upwards.
      float t = (p.y - (faceCentre.y - faceRadius)) / (2 * faceRadius);
      float light = 0.9f + 0.14f * t + EdgeWeight(s.distance, r * 0.14f) * s.facing * 0.12f;
      Vector3 colour = style.face * light;
      if (style.ring > 0) {
        float ring = Coverage(-(s.distance + r * style.ring), upp);  // the outer band of the face
        colour = glm::mix(colour, gold * (0.85f + 0.2f * t), ring);
      }
      out = glm::mix(out, Vector4(colour, 1), s.coverage);
    }
    return out;
  });
  Platform::Bitmap image = canvas.ToImage();
  if (!style.lock) return image;
  // A small lock low on the face, where an open level shows its stars.
  Platform::Sprite glyph{"lock", {r * 0.42f, r * 0.42f}};
  auto lock = IconPainter::Paint("lock", glyph, pixelsPerUnit);
  if (!lock) return image;
  int ox = (image.Width - lock->Width) / 2;
  // Converts a height in sprite units to a pixel row, then steps down half the lock so that it is
  // centred there.
  int oy = static_cast<int>((faceCentre.y - faceRadius * 0.62f) / upp) - lock->Height / 2;
  for (int y = 0; y < lock->Height; ++y)
    for (int x = 0; x < lock->Width; ++x) {
      int tx = ox + x, ty = oy + y;
      if (tx < 0 || ty < 0 || tx >= image.Width || ty >= image.Height) continue;
      float a = lock->At(x, y)[3] / 255.0f;
      std::uint8_t* px = image.At(tx, ty);
      // Only the lock's alpha is used, with its white replaced by lockColour. The button's own
      // alpha stays, because the lock falls within the opaque face.
      for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(px[c] * (1 - a) + lockColour[c] * 255.0f * a);
    }
  return image;
}

}  // namespace Scenes::Look::MapPainter
