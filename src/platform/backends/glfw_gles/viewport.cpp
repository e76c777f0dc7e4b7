/*
 * Fits a canvas shape into the framebuffer and converts between window positions and framebuffer
 * pixels. The two cursor functions undo one another while both sizes are positive; a zero window
 * or framebuffer size gives a scale of 1.
 */
#include "platform/backends/glfw_gles/viewport.h"

#include <algorithm>
#include <cmath>

namespace Platform::Backends {

Viewport Viewport::Fit(Vector2 canvas, Vector2Int framebuffer) {
  Viewport v;
  int fw = std::max(framebuffer.x, 1), fh = std::max(framebuffer.y, 1);
  float aspect = canvas.y > 0 && canvas.x > 0 ? canvas.x / canvas.y : static_cast<float>(fw) / fh;
  // A framebuffer wider than the canvas is limited by its height: a 1080x1920 canvas in 1920x1080
  // gives 607.5, rounded to 608 wide, with x = 656.
  if (static_cast<float>(fw) / fh > aspect) {
    v.height = fh;
    v.width = std::clamp(static_cast<int>(std::lround(fh * aspect)), 1, fw);
  } else {
    v.width = fw;
    v.height = std::clamp(static_cast<int>(std::lround(fw / aspect)), 1, fh);
  }
  v.x = (fw - v.width) / 2;
  v.y = (fh - v.height) / 2;
  return v;
}

Vector2 CursorToFramebuffer(Vector2 cursor, Vector2Int windowSize, Vector2Int framebufferSize) {
  float sx = windowSize.x > 0 ? static_cast<float>(framebufferSize.x) / windowSize.x : 1.0f;
  float sy = windowSize.y > 0 ? static_cast<float>(framebufferSize.y) / windowSize.y : 1.0f;
  // Scale first, then flip: cursor y 50 in a 600-high window over 1200 pixels becomes 1200 - 100 =
  // 1100.
  return {cursor.x * sx, framebufferSize.y - cursor.y * sy};
}

Vector2 FramebufferToCursor(Vector2 pixel, Vector2Int windowSize, Vector2Int framebufferSize) {
  float sx = framebufferSize.x > 0 ? static_cast<float>(windowSize.x) / framebufferSize.x : 1.0f;
  float sy = framebufferSize.y > 0 ? static_cast<float>(windowSize.y) / framebufferSize.y : 1.0f;
  return {pixel.x * sx, (framebufferSize.y - pixel.y) * sy};
}

}  // namespace Platform::Backends
