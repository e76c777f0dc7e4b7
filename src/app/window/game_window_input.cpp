// The pointer's way from the window, desktop or page, to the engine.
#include <cmath>

#include "app/window/game_window.h"
#include "platform/backends/glfw_gles/viewport.h"
#include "platform/event_system.h"

namespace App {
using namespace Platform;

bool GameWindow::TakeInput() {
  bool arrived = inputArrived;
  inputArrived = false;
  return arrived;
}

void GameWindow::QueuePointer(int action, double x, double y) {
  if (!pointerTarget) return;
  lastPointer = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
  inputArrived = true;
  Vector2 at = Backends::CursorToFramebuffer(Vector2(x, y), WindowSize(), FramebufferSize());
  pointerTarget->Queue({static_cast<PointerAction>(action), 0, at});
}

}  // namespace App
