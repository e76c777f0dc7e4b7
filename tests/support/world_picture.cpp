/*
 * Works out in software the colour seen at a world point. At starts from the clear colour and goes
 * through the draw items in list order, so later items cover earlier ones. The point is mapped
 * into an item's box, and the bitmap pixel there is tinted and blended. Bitmaps are cached by
 * sprite name alone.
 */
#include "support/world_picture.h"

#include <cmath>

#include "support/game_harness.h"

namespace TestSupport {
using namespace Platform;

namespace {
double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The point's place in the item's box: (0, 0) the first corner, (1, 1) the third.
bool BoxCoordinates(const DrawItem& item, Vector2 p, Vector2& uv) {
  Vector2 origin = item.corners[0];
  Vector2 across = item.corners[1] - origin, up = item.corners[3] - origin;
  float det = across.x * up.y - across.y * up.x;
  // A box with parallel or zero-length edges has no inverse, so the caller skips the item.
  if (std::abs(det) < 1e-9f) return false;
  Vector2 d = p - origin;
  // Solves d = u * across + v * up. With across (2, 0), up (0, 4) and d (1, 1), det is 8 and uv is
  // (0.5, 0.25).
  uv = {(d.x * up.y - d.y * up.x) / det, (across.x * d.y - across.y * d.x) / det};
  return true;
}
}  // namespace

WorldPicture::WorldPicture(DrawList drawList, float ppu)
    : list(std::move(drawList)), pixelsPerUnit(ppu), painter(GameHarness::Catalogue()) {}

const Bitmap& WorldPicture::Painted(const Sprite& sprite) const {
  auto it = painted.find(sprite.name);
  if (it == painted.end()) it = painted.emplace(sprite.name, painter.Paint(sprite, pixelsPerUnit)).first;
  return it->second;
}

Color WorldPicture::At(Vector2 world) const {
  Vector3 seen(list.clearColor.r, list.clearColor.g, list.clearColor.b);
  for (const DrawItem& item : list.items) {
    if (item.space != DrawSpace::World || !item.sprite) continue;
    if (item.kind != DrawKind::Sprite && item.kind != DrawKind::Tile) continue;
    Vector2 uv;
    if (!BoxCoordinates(item, world, uv)) continue;
    const Bitmap& image = Painted(*item.sprite);
    if (image.Empty()) continue;
    // The picture's margin reaches past the box, as the renderer draws it.
    int x = static_cast<int>(std::floor(image.Margin + uv.x * image.BoxWidth()));
    int y = static_cast<int>(std::floor(image.Margin + uv.y * image.BoxHeight()));
    // A point outside the box can still hit the margin: with margin 2 and box width 10, u = -0.1
    // gives x = 1.
    if (x < 0 || y < 0 || x >= image.Width || y >= image.Height) continue;
    const std::uint8_t* px = image.At(x, y);
    float alpha = px[3] / 255.0f * item.color.a;
    Vector3 colour(px[0] / 255.0f * item.color.r, px[1] / 255.0f * item.color.g, px[2] / 255.0f * item.color.b);
    seen = colour * alpha + seen * (1 - alpha);
  }
  return {seen.x, seen.y, seen.z, 1};
}

double WorldPicture::Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

// The order of the arguments does not matter; white against black gives 1.05 / 0.05 = 21.
double WorldPicture::Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double WorldPicture::LuminanceAt(Vector2 world) const { return Luminance(At(world)); }

}  // namespace TestSupport
