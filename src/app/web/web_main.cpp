// The browser's entry point: the window game stepped from the page's animation loop, on a
// canvas that follows the page's size, with progress kept in IndexedDB.
#include <GLFW/glfw3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/web/web_device.h"
#include "app/web/web_sounds.h"
#include "app/web/web_test_hook.h"
#include "app/window/window_game.h"
#include "platform/backends/web/persistent_folder.h"
#include "platform/engine.h"

// The page (web/index.html) shows what these tell it.
EM_JS(void, ReportStartFailure, (int code), {
  if (Module['tesselStartFailed']) Module['tesselStartFailed'](code);
});

// When each step of the start was done, in ms since the navigation: where the wait goes.
EM_JS(void, MarkStartStep, (const char* step),
      { (Module['tesselStartSteps'] = Module['tesselStartSteps'] || {})[UTF8ToString(step)] = performance.now(); });

EM_JS(void, ReportFirstFrame, (), {
  if (Module['tesselFirstFrame']) Module['tesselFirstFrame']();
});

namespace {
constexpr const char* Canvas = "#canvas";
constexpr const char* AssetsDir = "/assets";  // packed into the build's data file

App::WindowGame* game = nullptr;
int framesShown = 0;
bool soundsToMake = true;

// Beyond two pixels a point the eye sees no sharper picture, and a phone at three would fill
// more than twice the pixels each frame.
constexpr double MaxPixelRatio = 2.0;

// The canvas in device pixels: its size on the page times the screen's pixel density.
Platform::Vector2Int CanvasPixels() {
  double width = 0, height = 0;
  emscripten_get_element_css_size(Canvas, &width, &height);
  double ratio = std::min(emscripten_get_device_pixel_ratio(), MaxPixelRatio);
  return {std::max(1, static_cast<int>(std::lround(width * ratio))),
          std::max(1, static_cast<int>(std::lround(height * ratio)))};
}

// The page may turn or resize at any time; the window (and so the engine's screen) follows.
void FollowCanvasSize() {
  GLFWwindow* window = glfwGetCurrentContext();
  if (!window) return;
  Platform::Vector2Int wanted = CanvasPixels();
  int width = 0, height = 0;
  glfwGetWindowSize(window, &width, &height);
  if (width != wanted.x || height != wanted.y) glfwSetWindowSize(window, wanted.x, wanted.y);
}

void StepFrame() {
  FollowCanvasSize();
  App::PollWebDevice();
  game->Frame();
  ++framesShown;
  if (framesShown == 1) {
    MarkStartStep("first frame");
    ReportFirstFrame();
  } else if (soundsToMake) {
    soundsToMake = App::SynthesiseNextSound();
    if (!soundsToMake) MarkStartStep("sounds");
  }
}

// A hidden tab is an app in the background; shown again, it is back.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (Platform::Engine* engine = Platform::Engine::Current()) engine->SetApplicationPaused(event->hidden != 0);
  return EM_FALSE;
}

}  // namespace

// Called by the browser test (web/tests/): the game's state as JSON, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessel_describe_for_tests() {
  static std::string described;
  Platform::Engine* engine = Platform::Engine::Current();
  described = engine ? App::DescribeForTests(*engine) : std::string("{}");
  return described.c_str();
}

int main() {
  MarkStartStep("main");
  Platform::Backends::Web::PersistentFolder::Install();
  App::ReserveSounds();

  App::DriverOptions options;
  options.assetsDir = AssetsDir;
  Platform::Vector2Int size = CanvasPixels();
  options.windowWidth = size.x;
  options.windowHeight = size.y;
  static App::WindowGame window(std::cout, std::cerr);
  if (int code = window.Start(options)) {
    ReportStartFailure(code);
    return code;
  }
  MarkStartStep("started");
  if (Platform::Engine* engine = Platform::Engine::Current()) App::InstallWebDevice(*engine);
  game = &window;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  emscripten_set_main_loop(StepFrame, 0, false);
  return 0;
}
