#pragma once
#include "platform/math.h"

namespace Platform::Backends {

// The part of the framebuffer the game draws in: the interface's reference canvas scaled to
// fit inside, centred. The world camera uses the same part, so world and interface line up;
// the engine's screen is this rectangle.
struct Viewport {
  int x = 0, y = 0, width = 1, height = 1;

  static Viewport Fit(Vector2 canvas, Vector2Int framebuffer);
  // A framebuffer pixel (bottom-left origin) as a pixel of the engine's screen.
  Vector2 ToScreen(Vector2 framebufferPixel) const { return framebufferPixel - Vector2(x, y); }
  bool operator==(const Viewport&) const = default;
};

// A cursor position as GLFW reports it (window coordinates, top-left origin) in framebuffer
// pixels with a bottom-left origin; the two differ on high-density screens.
Vector2 CursorToFramebuffer(Vector2 cursor, Vector2Int windowSize, Vector2Int framebufferSize);
// The other way: a framebuffer pixel as a window position, as tools that move the mouse want it.
Vector2 FramebufferToCursor(Vector2 pixel, Vector2Int windowSize, Vector2Int framebufferSize);

}  // namespace Platform::Backends
