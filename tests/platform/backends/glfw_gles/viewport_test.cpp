#include "platform/backends/glfw_gles/viewport.h"

#include <gtest/gtest.h>

namespace {
using namespace Platform;
using Platform::Backends::Viewport;

struct FitCase {
  Vector2Int framebuffer;
  Viewport expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.framebuffer.x << "x" << c.framebuffer.y; }

class CanvasFit : public ::testing::TestWithParam<FitCase> {};

// The 1080 x 1920 canvas keeps its aspect and sits in the middle, whatever the window.
TEST_P(CanvasFit, KeepsAspectCentred) {
  EXPECT_EQ(Viewport::Fit({1080, 1920}, GetParam().framebuffer), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasFit,
                         ::testing::Values(FitCase{{540, 960}, {0, 0, 540, 960}},      // the phone shape
                                           FitCase{{1080, 1920}, {0, 0, 1080, 1920}},  // high-DPI phone
                                           FitCase{{1000, 960}, {230, 0, 540, 960}},   // wide: bars left and right
                                           FitCase{{540, 1200}, {0, 120, 540, 960}},   // tall: bars above and below
                                           FitCase{{0, 0}, {0, 0, 1, 1}}));            // minimised

TEST(CursorMapping, HighDensityWindowMapsToFramebufferPixelsFromTheBottom) {
  // A 540 x 960 window on a screen of two pixels per point.
  Vector2 pixel = Backends::CursorToFramebuffer({100, 60}, {540, 960}, {1080, 1920});
  EXPECT_EQ(pixel, Vector2(200, 1920 - 120));
  EXPECT_EQ(Backends::FramebufferToCursor(pixel, {540, 960}, {1080, 1920}), Vector2(100, 60));
}

}  // namespace
