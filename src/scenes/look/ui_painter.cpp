/*
 * Paints interface pictures one point at a time on a canvas the size of the sprite. Most shapes
 * are signed distances, negative inside, which Coverage turns into soft edges using the canvas's
 * units per pixel. Layers are mixed from back to front, shadow first and face last, so the order
 * of the mixes decides what covers what. Y grows upward: lips and shadows lie at smaller y, and
 * faces brighten as y rises. Proportions come mostly from the sprite's short side, so a picture
 * keeps its look at different sizes. No state outlives a call.
 */
#include "scenes/look/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "scenes/look/bevel.h"
#include "scenes/look/distance.h"
#include "scenes/look/paint_canvas.h"

namespace Scenes::Look::UiPainter {

namespace {
using Distance::Coverage;
using Distance::SmoothStep;
using Platform::Sprite;

float ShortSide(const Sprite& s) { return std::min(s.size.x, s.size.y); }

// Corner rounding that stays inside the part a nine-slice keeps unstretched.
float CornerRadius(const Sprite& s, float fraction) {
  // The border is a fraction of the short side, like the requested rounding. With a border of 0.25
  // and a fraction of 0.3, the radius is 0.2 of the short side, leaving a fifth of the border
  // clear of the curve.
  if (s.nineSlice && s.border > 0) return std::min(fraction, s.border * 0.8f) * ShortSide(s);
  return fraction * ShortSide(s);
}

// A raised rounded rectangle: lit top edge, shaded lower lip, soft shadow under it.
Platform::Bitmap RaisedBox(const Sprite& sprite, float pixelsPerUnit, float radiusFraction, float lipFraction) {
  PaintCanvas canvas(sprite.size, pixelsPerUnit);
  float upp = canvas.UnitsPerPixel();
  float unit = ShortSide(sprite);
  float radius = CornerRadius(sprite, radiusFraction);
  // Tying the lip to the radius thins it when a nine-slice border limits the rounding. For a short
  // side of 100, a radius of 30 and a lipFraction of 0.12, the lip is 0.12 * 66 = 7.92.
  float lip = lipFraction * std::min(unit, radius * 2.2f);
  Vector2 size = sprite.size;
  // The face sits above the lip; the shadow fills the space the lip leaves at the bottom.
  Vector2 faceLo(radius * 0.12f, lip), faceHi(size.x - radius * 0.12f, size.y - radius * 0.06f);
  auto face = [&](Vector2 p) {
    return Distance::RoundedBox(p, (faceLo + faceHi) * 0.5f, (faceHi - faceLo) * 0.5f, radius);
  };
  // The base is the face's outline moved down: its bottom lies 0.8 lip below the face's, which
  // leaves 0.2 lip of the canvas under it for the shadow.
  Vector2 baseLo(faceLo.x, faceLo.y - lip * 0.8f), baseHi(faceHi.x, faceHi.y - lip);
  auto base = [&](Vector2 p) {
    return Distance::RoundedBox(p, (baseLo + baseHi) * 0.5f, (baseHi - baseLo) * 0.5f, radius);
  };
  canvas.Fill([&](Vector2 p) {
    float shadowAlpha = 0.3f * (1 - SmoothStep(-radius * 0.1f, radius * 0.35f, base(p) + lip * 0.1f));
    float lipCoverage = Coverage(base(p), upp);
    Vector4 out = Grey(0, shadowAlpha);
    if (lipCoverage > 0) out = glm::mix(out, Grey(0.62f, 1), lipCoverage);
    BevelSample s = SampleBevel(face, p, upp, radius * 0.35f);
    if (s.coverage > 0) {
      // The lower bound keeps the division valid when the sprite is too small to leave the face
      // any height.
      float t = (p.y - faceLo.y) / std::max(faceHi.y - faceLo.y, 1e-3f);
      // The gradient alone reaches 0.98 at the top, so a lit rim can pass 1; hence the clamp
      // below.
      float value = 0.88f + 0.1f * t + EdgeWeight(s.distance, radius * 0.35f) * s.facing * 0.08f;
      out = glm::mix(out, Grey(std::clamp(value, 0.0f, 1.0f), 1), s.coverage);
    }
    return out;
  });
  return canvas.ToImage();
}
}  // namespace

Platform::Bitmap Panel(const Sprite& sprite, float pixelsPerUnit) {
  PaintCanvas canvas(sprite.size, pixelsPerUnit);
  float upp = canvas.UnitsPerPixel();
  float radius = CornerRadius(sprite, 0.12f);
  Vector2 size = sprite.size;
  // Pulls the panel in from the canvas's edges, making room for the shadow, which is the same box
  // moved down by 0.6 of this inset.
  float inset = radius * 0.18f;
  Vector2 half = size * 0.5f - Vector2(inset);
  canvas.Fill([&](Vector2 p) {
    float d = Distance::RoundedBox(p, size * 0.5f, half, radius);
    float shadow =
        0.25f *
        (1 - SmoothStep(-inset, inset, Distance::RoundedBox(p, size * 0.5f - Vector2(0, inset * 0.6f), half, radius)));
    float cover = Coverage(d, upp);
    float t = p.y / size.y;
    float value = 0.9f + 0.08f * t;
    // A fine lighter rim just inside the edge.
    value += 0.06f * (1 - SmoothStep(0, radius * 0.12f, -d));
    Vector4 out = Grey(0, shadow);
    return glm::mix(out, Grey(std::min(value, 1.0f), 1), cover);
  });
  return canvas.ToImage();
}

Platform::Bitmap Button(const Sprite& sprite, float pixelsPerUnit) {
  return RaisedBox(sprite, pixelsPerUnit, 0.3f, 0.12f);
}

Platform::Bitmap RoundButton(const Sprite& sprite, float pixelsPerUnit) {
  PaintCanvas canvas(sprite.size, pixelsPerUnit);
  float upp = canvas.UnitsPerPixel();
  float r = ShortSide(sprite) * 0.5f;
  Vector2 centre = sprite.size * 0.5f;
  // With r = 100 the face is raised by 5 and the lip lowered by 4. Both have radius 90, so a
  // crescent up to 9 high shows below the face.
  Vector2 faceCentre = centre + Vector2(0, r * 0.05f);
  float faceRadius = r * 0.9f;
  auto face = [&](Vector2 p) { return Distance::Circle(p, faceCentre, faceRadius); };
  canvas.Fill([&](Vector2 p) {
    Vector2 lipCentre = centre - Vector2(0, r * 0.04f);
    float lipDistance = Distance::Circle(p, lipCentre, faceRadius);
    float shadowAlpha = 0.3f * (1 - SmoothStep(-r * 0.05f, r * 0.08f,
                                               Distance::Circle(p, lipCentre - Vector2(0, r * 0.02f), faceRadius)));
    Vector4 out = glm::mix(Grey(0, shadowAlpha), Grey(0.62f, 1), Coverage(lipDistance, upp));
    BevelSample s = SampleBevel(face, p, upp, r * 0.18f);
    if (s.coverage > 0) {
      float t = (p.y - (faceCentre.y - faceRadius)) / (2 * faceRadius);
      float value = 0.87f + 0.11f * t + EdgeWeight(s.distance, r * 0.18f) * s.facing * 0.08f;
      out = glm::mix(out, Grey(std::clamp(value, 0.0f, 1.0f), 1), s.coverage);
    }
    return out;
  });
  return canvas.ToImage();
}

Platform::Bitmap Star(const Sprite& sprite, float pixelsPerUnit, bool filled) {
  PaintCanvas canvas(sprite.size, pixelsPerUnit);
  float upp = canvas.UnitsPerPixel();
  float r = ShortSide(sprite) * 0.5f;
  Vector2 centre = sprite.size * 0.5f - Vector2(0, r * 0.05f);
  float rounding = r * 0.07f;
  // Subtracting the rounding swells the star and softens its points. The first radius is reduced
  // by the same amount beforehand, so with r = 100 it is 86 and grows back to 93.
  auto star = [&](Vector2 p) { return Distance::Star(p, centre, r * 0.93f - rounding, r * 0.4f) - rounding; };
  canvas.Fill([&](Vector2 p) {
    BevelSample s = SampleBevel(star, p, upp, r * 0.16f);
    if (!filled) {
      // The ring is centred 0.06 r inside the edge and is 0.11 r wide, so the outline stays within
      // the filled star's silhouette. The inside keeps a faint 0.18 alpha.
      float ring = Coverage(std::abs(s.distance + r * 0.06f) - r * 0.055f, upp);
      return Grey(1, std::max(ring, 0.18f * s.coverage));
    }
    if (s.coverage <= 0) return Vector4(0);
    float t = (p.y - centre.y) / r * 0.5f + 0.5f;
    float value = 0.84f + 0.14f * t + EdgeWeight(s.distance, r * 0.16f) * s.facing * 0.12f;
    return Grey(std::clamp(value, 0.0f, 1.0f), s.coverage);
  });
  return canvas.ToImage();
}

Platform::Bitmap Toggle(const Sprite& sprite, float pixelsPerUnit, bool on) {
  PaintCanvas canvas(sprite.size, pixelsPerUnit);
  float upp = canvas.UnitsPerPixel();
  Vector2 size = sprite.size;
  // Limiting the height to half the width leaves the knob room to travel. A 200 by 100 sprite
  // gives a track radius of 42, a half length of 92 and knob centres at x = 50 and x = 150.
  float h = std::min(size.y, size.x * 0.5f);
  float radius = h * 0.42f;
  Vector2 centre = size * 0.5f;
  Vector2 trackHalf(std::max(size.x * 0.5f - h * 0.08f, radius), radius);
  float knobRadius = radius * 0.8f;
  Vector2 knob(on ? centre.x + trackHalf.x - radius : centre.x - trackHalf.x + radius, centre.y);
  canvas.Fill([&](Vector2 p) {
    float track = Distance::RoundedBox(p, centre, trackHalf, radius);
    Vector4 out = Grey(on ? 0.95f : 0.55f, (on ? 1.0f : 0.7f) * Coverage(track, upp));
    float shadow = 0.35f * (1 - SmoothStep(-knobRadius * 0.1f, knobRadius * 0.25f,
                                           Distance::Circle(p, knob - Vector2(0, knobRadius * 0.1f), knobRadius)));
    // The shadow weakens where the track is opaque: its peak of 0.35 drops to 0.175 over a
    // switched-on track, but stays whole beyond the track.
    out = glm::mix(out, Grey(0, 1), shadow * (1 - out.a * 0.5f));
    float knobCover = Coverage(Distance::Circle(p, knob, knobRadius), upp);
    return glm::mix(out, Grey(1, 1), knobCover);
  });
  return canvas.ToImage();
}

Platform::Bitmap Circle(const Sprite& sprite, float pixelsPerUnit) {
  PaintCanvas canvas(sprite.size, pixelsPerUnit);
  float upp = canvas.UnitsPerPixel();
  float r = ShortSide(sprite) * 0.5f;
  // One pixel less radius keeps the smoothed edge from being cut off by the canvas.
  canvas.Fill([&](Vector2 p) { return Grey(1, Coverage(Distance::Circle(p, sprite.size * 0.5f, r - upp), upp)); });
  return canvas.ToImage();
}

Platform::Bitmap Glow(const Sprite& sprite, float pixelsPerUnit) {
  // Soft all through: a quarter of the pixels is plenty.
  PaintCanvas canvas(sprite.size, pixelsPerUnit * 0.25f);
  float r = ShortSide(sprite) * 0.5f;
  Vector2 centre = sprite.size * 0.5f;
  canvas.Fill([&](Vector2 p) {
    float t = glm::length(p - centre) / r;
    // The exponential alone is still about 0.04 at the rim, which would show as a faint disc edge;
    // the second factor brings it to zero there.
    float halo = std::exp(-t * t * 3.2f) * (1 - SmoothStep(0.75f, 1.0f, t));
    return Grey(1, 0.85f * halo);
  });
  return canvas.ToImage();
}

// The density is capped so the short side gets about 8 pixels: a short side of 400 gives at most
// 0.02 pixels per unit. The lower bound on the side avoids dividing by zero.
Platform::Bitmap Fade(const Sprite& sprite, float pixelsPerUnit) {
  // A flat picture: a few pixels are as good as many.
  PaintCanvas canvas(sprite.size, std::min(pixelsPerUnit, 8.0f / std::max(ShortSide(sprite), 1e-3f)));
  canvas.Fill([](Vector2) { return Grey(1, 1); });
  return canvas.ToImage();
}

Platform::Bitmap Placeholder(const Sprite& sprite, float pixelsPerUnit) {
  PaintCanvas canvas(sprite.size, pixelsPerUnit);
  float upp = canvas.UnitsPerPixel();
  float radius = 0.15f * ShortSide(sprite);
  canvas.Fill([&](Vector2 p) {
    // The box is inset by one pixel on each side so its smoothed edge fits on the canvas.
    float d = Distance::RoundedBox(p, sprite.size * 0.5f, sprite.size * 0.5f - Vector2(upp), radius);
    return Grey(0.6f, 0.85f * Coverage(d, upp));
  });
  return canvas.ToImage();
}

}  // namespace Scenes::Look::UiPainter
