// The browser's window: the page's canvas (web/index.html) and its WebGL 1 context, which the
// page may have made already while the code downloaded. Pointer input comes from the page's
// listeners (pointer_input.js) between the page's steps.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/window/game_window.h"
#include "platform/event_system.h"

namespace App {
using namespace Platform;

namespace {
constexpr const char* Canvas = "#canvas";
GameWindow* openWindow = nullptr;

// A phone's CSS pixel is about 1/160 inch.
constexpr float CssPixelsPerMillimetre = 160.0f / 25.4f;
}  // namespace

GameWindow::~GameWindow() {
  if (openWindow == this) openWindow = nullptr;
  if (context) emscripten_webgl_destroy_context(context);
}

bool GameWindow::Open(const WindowSettings& settings, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  // The game draws flat and opaque: a canvas without depth, stencil or see-through is less for
  // the page to keep and put on screen at every frame.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  context = emscripten_webgl_create_context(Canvas, &attributes);
  if (context <= 0) {
    context = 0;
    error = "no WebGL context on the page's canvas";
    return false;
  }
  emscripten_webgl_make_context_current(context);
  // Setting a canvas's size makes its drawing buffer again even when the size is the same.
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(Canvas, &width, &height);
  if (width != settings.width || height != settings.height)
    emscripten_set_canvas_element_size(Canvas, settings.width, settings.height);
  openedAt = emscripten_get_now();
  openWindow = this;
  return true;
}

// The page's events arrive between its steps, on their own.
void GameWindow::PollEvents() {}
void GameWindow::WaitEvents(double) {}
// The page shows what was drawn once its step returns.
void GameWindow::SwapBuffers() {}
bool GameWindow::CloseRequested() const { return false; }
double GameWindow::Seconds() const { return (emscripten_get_now() - openedAt) / 1000.0; }

Vector2Int GameWindow::FramebufferSize() const {
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(Canvas, &width, &height);
  return {width, height};
}

// The pointer comes in canvas pixels, so the window's size is the canvas's.
Vector2Int GameWindow::WindowSize() const { return FramebufferSize(); }

float GameWindow::PixelsPerMillimetre() const {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight);
  Vector2Int pixels = FramebufferSize();
  float density = cssWidth > 0 ? static_cast<float>(pixels.x / cssWidth) : 1.0f;
  return density * CssPixelsPerMillimetre;
}

}  // namespace App

extern "C" EMSCRIPTEN_KEEPALIVE void tessel_pointer(int action, double x, double y) {
  App::GameWindow* window = App::openWindow;
  if (!window || action < 0 || action > 2) return;
  auto pointer = static_cast<Platform::PointerAction>(action);
  // As on the desktop: a move counts only while pressed, and presses and lifts alternate.
  if (pointer == Platform::PointerAction::Down) {
    if (window->pressed) return;
    window->pressed = true;
  } else if (pointer == Platform::PointerAction::Up) {
    if (!window->pressed) return;
    window->pressed = false;
  } else if (!window->pressed) {
    return;
  }
  window->QueuePointer(action, x, y);
}
