#pragma once
#include <functional>
#include <string>

#include "platform/math.h"

struct GLFWwindow;

#ifdef __EMSCRIPTEN__
// The page's pointer (pointer_input.js): 0 down, 1 move, 2 up, in canvas pixels from the top left.
extern "C" void tessel_pointer(int action, double x, double y);
#endif

namespace Platform {
class EventSystem;
}

namespace App {

struct WindowSettings {
  int width = 540;  // screen coordinates; the framebuffer may hold more pixels (high-DPI)
  int height = 960;
  std::string title = "Tessel";
  bool vsync = true;
};

// The desktop window: GLFW with an OpenGL ES 2.0 context (EGL, as Mesa serves it under Xvfb),
// resizable and high-DPI aware. The mouse (and a touch screen, which GLFW reports as the mouse)
// reaches the engine as its one pointer, in framebuffer pixels from the bottom left.
// In the browser the window is the page's canvas with a WebGL 1 context, and its size is the
// canvas's in device pixels; the page's first finger or the mouse is the pointer.
class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // False, with the reason, when there is no display or no ES 2.0 context.
  bool Open(const WindowSettings& settings, std::string& error);
  // Pointer input goes to this event system from now on.
  void RouteInputTo(Platform::EventSystem* events) { pointerTarget = events; }
  // Told true when the window is minimised and false when it is back.
  void OnMinimised(std::function<void(bool)> handler) { minimised = std::move(handler); }

  void PollEvents();
  // Waits until input arrives or the time has passed (the browser cannot wait: there it polls).
  void WaitEvents(double seconds);
  // Whether any pointer input arrived since the last call.
  bool TakeInput();
  void SwapBuffers();
  bool CloseRequested() const;
  Platform::Vector2Int FramebufferSize() const;
  Platform::Vector2Int WindowSize() const;
  double Seconds() const;
  // Where the last pointer event was, in window pixels from the top left.
  Platform::Vector2Int LastPointer() const { return lastPointer; }
  // Framebuffer pixels per millimetre of the display; 0 when the display does not say.
  float PixelsPerMillimetre() const;

 private:
  void QueuePointer(int action, double x, double y);

#ifdef __EMSCRIPTEN__
  friend void ::tessel_pointer(int action, double x, double y);
  int context = 0;
  double openedAt = 0;  // ms on the page's clock
#else
  static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
  static void OnCursor(GLFWwindow* window, double x, double y);
  static void OnIconify(GLFWwindow* window, int iconified);
  GLFWwindow* window = nullptr;
  bool glfwStarted = false;
#endif
  Platform::EventSystem* pointerTarget = nullptr;
  std::function<void(bool)> minimised;
  bool pressed = false;
  Platform::Vector2Int lastPointer{0};
  bool inputArrived = false;
};

}  // namespace App
