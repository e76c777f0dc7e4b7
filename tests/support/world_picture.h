#pragma once
// What a player sees of the world at a point: the draw list's world pictures under it, each
// painted by the game's painter, tinted and laid over the clear colour as the renderer blends
// them. Particles are left out: they sparkle at random.
#include <map>
#include <string>

#include "platform/bitmap.h"
#include "platform/draw_list.h"
#include "scenes/look/look_painter.h"

namespace TestSupport {

class WorldPicture {
 public:
  // pixelsPerUnit: how finely each picture is painted (a cell of 7 mm on a 460 ppi phone is
  // about 127 pixels).
  WorldPicture(Platform::DrawList list, float pixelsPerUnit);

  Platform::Color At(Platform::Vector2 world) const;
  // Relative luminance (sRGB) of what is seen there.
  double LuminanceAt(Platform::Vector2 world) const;

  static double Luminance(Platform::Color c);
  static double Contrast(double a, double b);

 private:
  const Platform::Bitmap& Painted(const Platform::Sprite& sprite) const;

  Platform::DrawList list;
  float pixelsPerUnit;
  Scenes::Look::LookPainter painter;
  mutable std::map<std::string, Platform::Bitmap> painted;
};

}  // namespace TestSupport
