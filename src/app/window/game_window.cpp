/*
 * Puts the game in a GLFW window and turns its callbacks into the engine's one pointer. Open must
 * succeed first, since the size, swap and close calls use the handle it makes. It also stores this
 * object in the GLFW window, which is how the static callbacks reach it. Those run while events
 * are polled or waited for, and the pressed flag they share decides which mouse events go on to
 * QueuePointer.
 */
#include "app/window/game_window.h"

#include <GLFW/glfw3.h>

#include <cmath>

#include "platform/backends/glfw_gles/viewport.h"
#include "platform/event_system.h"

namespace App {
using namespace Platform;

namespace {
// GLFW hands its reason to the error callback, so the text is kept here until Open builds its
// message.
std::string lastGlfwError;
void RememberError(int, const char* description) { lastGlfwError = description ? description : "unknown error"; }
}  // namespace

GameWindow::~GameWindow() {
  // A failed Open can leave GLFW started without a window, so each is checked by itself.
  if (window) glfwDestroyWindow(window);
  if (glfwStarted) glfwTerminate();
}

bool GameWindow::Open(const WindowSettings& settings, std::string& error) {
  // Set before glfwInit, which GLFW allows, so that a failing start leaves its reason too.
  glfwSetErrorCallback(RememberError);
  if (!glfwInit()) {
    error = "no display to open a window on (" + lastGlfwError + ")";
    return false;
  }
  glfwStarted = true;
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  window = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
  if (!window) {
    error = "no OpenGL ES 2.0 window (" + lastGlfwError + ")";
    return false;
  }
  glfwSetWindowSizeLimits(window, 180, 320, GLFW_DONT_CARE, GLFW_DONT_CARE);
  glfwMakeContextCurrent(window);
  // The interval applies to the current context, so the context has to be made current first.
  glfwSwapInterval(settings.vsync ? 1 : 0);
  glfwSetWindowUserPointer(window, this);
  glfwSetMouseButtonCallback(window, OnMouseButton);
  glfwSetCursorPosCallback(window, OnCursor);
  glfwSetWindowIconifyCallback(window, OnIconify);
  return true;
}

void GameWindow::PollEvents() { glfwPollEvents(); }

void GameWindow::WaitEvents(double seconds) {
  if (seconds > 0.0)
    glfwWaitEventsTimeout(seconds);
  else
    glfwPollEvents();
}
void GameWindow::SwapBuffers() { glfwSwapBuffers(window); }
bool GameWindow::CloseRequested() const { return glfwWindowShouldClose(window); }
double GameWindow::Seconds() const { return glfwGetTime(); }

// Scales the monitor's pixels per millimetre by the window's density: a 1080-pixel framebuffer in
// a 540-wide window gives 2, and with a 1920-wide mode on 480 mm the result is 2 * 1920 / 480 = 8.
float GameWindow::PixelsPerMillimetre() const {
  Vector2Int framebuffer = FramebufferSize(), size = WindowSize();
  float density = size.x > 0 ? static_cast<float>(framebuffer.x) / static_cast<float>(size.x) : 1.0f;
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  int widthMm = 0, heightMm = 0;
  if (monitor) glfwGetMonitorPhysicalSize(monitor, &widthMm, &heightMm);
  if (!mode || widthMm <= 0) return 0;
  return density * static_cast<float>(mode->width) / static_cast<float>(widthMm);
}

Vector2Int GameWindow::FramebufferSize() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window, &w, &h);
  return {w, h};
}

Vector2Int GameWindow::WindowSize() const {
  int w = 0, h = 0;
  glfwGetWindowSize(window, &w, &h);
  return {w, h};
}

void GameWindow::OnMouseButton(GLFWwindow* window, int button, int action, int) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  auto* self = static_cast<GameWindow*>(glfwGetWindowUserPointer(window));
  double x = 0, y = 0;
  // Read the position with the press: a touch may press before any move was reported.
  glfwGetCursorPos(window, &x, &y);
  // A second press while held, or a release without a press, is dropped, so downs and ups
  // alternate.
  if (action == GLFW_PRESS && !self->pressed) {
    self->pressed = true;
    self->QueuePointer(static_cast<int>(PointerAction::Down), x, y);
  } else if (action == GLFW_RELEASE && self->pressed) {
    self->pressed = false;
    self->QueuePointer(static_cast<int>(PointerAction::Up), x, y);
  }
}

void GameWindow::OnCursor(GLFWwindow* window, double x, double y) {
  auto* self = static_cast<GameWindow*>(glfwGetWindowUserPointer(window));
  // Hovering is no touch: only a held button moves the pointer.
  if (self->pressed) self->QueuePointer(static_cast<int>(PointerAction::Move), x, y);
}

void GameWindow::OnIconify(GLFWwindow* window, int iconified) {
  auto* self = static_cast<GameWindow*>(glfwGetWindowUserPointer(window));
  if (self->minimised) self->minimised(iconified == GLFW_TRUE);
}

}  // namespace App
