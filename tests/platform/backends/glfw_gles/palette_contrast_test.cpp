// Every piece colour stands out from every game background by at least 3:1 (the contrast ratio
// of relative luminances, as for large text and interface parts), worked out from the palette
// and the backgrounds as painted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scenes/look/background_painter.h"
#include "scenes/palette.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {
constexpr int GameBackgrounds = 4;  // the game scene's pictures, bg/0 to bg/3
constexpr double LeastContrast = 3.0;

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double Luminance(double r, double g, double b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }
}  // namespace

TEST(PaletteContrastTest, EveryPieceColourStandsOutFromEveryGameBackground) {
  for (int bg = 0; bg < GameBackgrounds; ++bg) {
    Bitmap picture = Scenes::Look::BackgroundPainter::Paint(bg, {1080, 1920}, 0.25f);
    double lightest = 0, darkest = 1;
    for (int y = 0; y < picture.Height; ++y)
      for (int x = 0; x < picture.Width; ++x) {
        const auto* p = &picture.Pixels[(static_cast<std::size_t>(y) * picture.Width + x) * 4];
        double l = Luminance(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
        lightest = std::max(lightest, l);
        darkest = std::min(darkest, l);
      }
    for (const auto& shape : TestSupport::GameHarness::Catalogue().Shapes()) {
      Color c = Scenes::Palette::ShapeColor(shape);
      double l = Luminance(c.r, c.g, c.b);
      double worst = std::min(Contrast(l, lightest), Contrast(l, darkest));
      EXPECT_GE(worst, LeastContrast) << shape.Name << " (" << shape.Color << ") on background " << bg << ": " << worst
                                      << ":1";
    }
  }
}
