// The browser's entry point: the window game stepped from the page's own loop, on a
// canvas that follows the page's size, with progress kept in IndexedDB.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/web/web_device.h"
#include "app/web/web_sounds.h"
#include "app/web/web_test_hook.h"
#include "app/window/window_game.h"
#include "platform/analytics_sdk.h"
#include "platform/backends/web/local_date.h"
#include "platform/backends/web/persistent_folder.h"
#include "platform/engine.h"
#include "platform/text_out.h"
#include "progress/save_data.h"

// The page (web/index.html) shows what these tell it.
EM_JS(void, ReportStartFailure, (int code), {
  if (Module['tesselStartFailed']) Module['tesselStartFailed'](code);
});

// When each step of the start was done, in ms since the navigation: where the wait goes.
EM_JS(void, MarkStartStep, (const char* step),
      { (Module['tesselStartSteps'] = Module['tesselStartSteps'] || {})[UTF8ToString(step)] = performance.now(); });

EM_JS(void, ReportFirstWin, (), {
  if (Module['tesselFirstWin']) Module['tesselFirstWin']();
});

// A drawn frame is shown after the call that drew it returns; a message posted then is handled
// once the page has shown it, so the time until then is what the frame cost, showing included
// (where the canvas is copied in software, far more than the drawing).
EM_JS(void, MeasureShowing, (double started, double drawn), {
  var measure = Module['tesselShowMeasure'];
  if (!measure) {
    measure =
        Module['tesselShowMeasure'] = {channel : new MessageChannel(), started : 0, drawn : 0, cost : -1, showing : 0};
    measure.channel.port1.onmessage = function() {
      var now = performance.now();
      measure.cost = now - measure.started;
      measure.showing = now - measure.drawn;
    };
  }
  measure.started = started;
  measure.drawn = drawn;
  measure.channel.port2.postMessage(0);
});

// Milliseconds the last measured frame took, once; below 0 when none is waiting.
EM_JS(double, TakeFrameCost, (), {
  var measure = Module['tesselShowMeasure'];
  if (!measure || measure.cost < 0) return -1;
  var cost = measure.cost;
  measure.cost = -1;
  return cost;
});

// Of that, the milliseconds from the end of the drawing until the frame was shown.
EM_JS(double, LastShowingCost, (), { return Module['tesselShowMeasure'] ? Module['tesselShowMeasure'].showing : 0; });

// The page's loop, once the first frame is drawn: a step at the display's next frame while the
// game is due within a frame, otherwise a timer until shortly before it is due, so a still screen
// costs the page nothing in between. Input, a resize or the page showing again ends the wait.
EM_JS(void, RunStepLoop, (), {
  var timer = 0;
  var frame = 0;
  function step() {
    frame = 0;
    var wait = Module['_tessel_step']();
    if (wait > 0.02) {
      timer = setTimeout(
          function() {
            timer = 0;
            frame = requestAnimationFrame(step);
          },
          (wait - 0.01) * 1000);
    } else {
      frame = requestAnimationFrame(step);
    }
  }
  function wake() {
    if (!timer) return;
    clearTimeout(timer);
    timer = 0;
    if (!frame) frame = requestAnimationFrame(step);
  }
  [
    'pointerdown', 'pointermove', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'mousedown', 'mousemove',
    'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'orientationchange'
  ]
      .forEach(function(type) { window.addEventListener(type, wake, {capture : true, passive : true}); });
  document.addEventListener('visibilitychange', wake);
  // The start drew the first frame; it is shown at the display's next frame, which is when the
  // page hears of it (its loading bar goes in that frame too). The loop's first step waits for
  // the frame after, so it does not draw over the first before it is seen.
  frame = requestAnimationFrame(function() {
    (Module['tesselStartSteps'] = Module['tesselStartSteps'] || {})['first frame'] = performance.now();
    if (Module['tesselFirstFrame']) Module['tesselFirstFrame']();
    frame = requestAnimationFrame(step);
  });
});

namespace {
constexpr const char* Canvas = "#canvas";
constexpr const char* AssetsDir = "/assets";  // packed into the build's data file

App::WindowGame* game = nullptr;
int framesShown = 0;
bool soundsToMake = true;

// Text is sharp at the screen's own density, up to three pixels a point, where the frames keep
// up at that; a slow phone (filling more than twice the pixels of two a point) keeps two. The
// game starts at two, the cheaper first frame, and goes up once the first frames have shown
// what showing a frame costs.
constexpr double MaxPixelRatio = 3.0;
constexpr double SlowPixelRatio = 2.0;
double pixelRatioCap = SlowPixelRatio;

// A drawn frame that costs more than half of a 60 Hz display frame does not keep up: judged at
// the start by the showing alone (it grows with the pixels, unlike the start's painting and sound
// making), later by the whole frame once the start's work is done and a couple of seconds of
// frames have gone by.
constexpr double DearFrameSeconds = 0.008;
constexpr int ShownBeforeJudging = 4;
constexpr int CallsBeforeJudging = 120;
int framesMeasured = 0;
double showingSeconds = 0;  // smoothed
bool densityChosen = false;
int callsSinceStart = 0;

// A touch this recent means the player may be about to go on: no update then.
constexpr double CalmSeconds = 3.0;
bool askedToKeepStorage = false;

// Sound making shares a frame with the game: a few milliseconds, so a tap is answered at once.
constexpr std::chrono::microseconds SoundWorkPerFrame{4000};

// The canvas in device pixels: its size on the page times the screen's pixel density.
Platform::Vector2Int CanvasPixels() {
  double width = 0, height = 0;
  emscripten_get_element_css_size(Canvas, &width, &height);
  double ratio = std::min(emscripten_get_device_pixel_ratio(), pixelRatioCap);
  return {std::max(1, static_cast<int>(std::lround(width * ratio))),
          std::max(1, static_cast<int>(std::lround(height * ratio)))};
}

// The page may turn or resize at any time; the canvas's pixels (and so the engine's screen) follow.
void FollowCanvasSize() {
  Platform::Vector2Int wanted = CanvasPixels();
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(Canvas, &width, &height);
  if (width != wanted.x || height != wanted.y) emscripten_set_canvas_element_size(Canvas, wanted.x, wanted.y);
}

void WatchPace(bool measured) {
  if (!game) return;
  if (!densityChosen) {
    if (!measured) return;
    double showing = LastShowingCost() / 1000.0;
    showingSeconds = framesMeasured++ == 0 ? showing : showingSeconds + 0.3 * (showing - showingSeconds);
    if (framesMeasured < ShownBeforeJudging) return;
    densityChosen = true;
    double full = std::min(emscripten_get_device_pixel_ratio(), MaxPixelRatio);
    double growth = (full / SlowPixelRatio) * (full / SlowPixelRatio);
    if (full > SlowPixelRatio && showingSeconds * growth <= DearFrameSeconds) pixelRatioCap = MaxPixelRatio;
    return;
  }
  if (pixelRatioCap <= SlowPixelRatio || soundsToMake) return;
  if (++callsSinceStart < CallsBeforeJudging) return;
  if (game->FrameCost() > DearFrameSeconds)
    pixelRatioCap = SlowPixelRatio;
  else
    callsSinceStart = 0;  // judged again later: the scene may get dearer
}

// Progress is worth keeping from the first won level on: ask the browser not to clear it.
void KeepStorageAfterFirstWin() {
  if (askedToKeepStorage || Misc::SaveData::Instance().CurrentLevelIndex() < 0) return;
  askedToKeepStorage = true;
  ReportFirstWin();
}

// A frame drawn outside the display's frames (the start's) is shown later than the message
// that measures it would say: it is not measured.
void StepFrame(bool measured = true) {
  // Before the frame, so the frame's measured cost is its own.
  if (framesShown > 0 && !App::AllSoundsMade()) {
    soundsToMake = App::SynthesiseFor(SoundWorkPerFrame, game->SoundOpened());
    if (App::AllSoundsMade()) MarkStartStep("sounds");
  }
  double started = emscripten_get_now();
  double cost = TakeFrameCost();
  if (cost >= 0) game->NoteFrameCost(cost / 1000.0);
  WatchPace(cost >= 0);
  FollowCanvasSize();
  App::PollWebDevice();
  int drawn = game->FramesDrawn();
  game->Frame();
  if (measured && game->FramesDrawn() != drawn) MeasureShowing(started, emscripten_get_now());
  ++framesShown;
  KeepStorageAfterFirstWin();
}

// A hidden tab is an app in the background; shown again, it is back.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  Platform::Engine* engine = Platform::Engine::Current();
  if (!engine) return EM_FALSE;
  engine->SetApplicationPaused(event->hidden != 0);
  // A hidden page gets no frames and may be closed unseen: what waited for a frame goes now.
  if (event->hidden && engine->Analytics()) engine->Analytics()->ReleaseRecords();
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

// One step of the page's loop (RunStepLoop); the seconds until the next is due.
extern "C" EMSCRIPTEN_KEEPALIVE double tessel_step() {
  StepFrame();
  return game ? game->SecondsUntilDue() : 0.0;
}

// Called by the page: whether a new build may take over now. Only on the map, and not while the
// player is touching it (a tap may be on its way to a level).
extern "C" EMSCRIPTEN_KEEPALIVE int tessel_safe_to_update() {
  Platform::Engine* engine = Platform::Engine::Current();
  if (!engine || !game || engine->ActiveScene().Name() != "Menu") return 0;
  return game->SecondsSinceInput() >= CalmSeconds ? 1 : 0;
}

int main() {
  MarkStartStep("main");
  Platform::Backends::Web::PersistentFolder::Install();
  Platform::Backends::Web::LocalDate::Install();
  App::ReserveSounds();

  App::DriverOptions options;
  options.assetsDir = AssetsDir;
  Platform::Vector2Int size = CanvasPixels();
  options.windowWidth = size.x;
  options.windowHeight = size.y;
  static Platform::FileTextOut out(stdout), err(stderr);
  static App::WindowGame window(out, err);
  if (int code = window.Start(options)) {
    ReportStartFailure(code);
    return code;
  }
  MarkStartStep("started");
  if (Platform::Engine* engine = Platform::Engine::Current()) App::InstallWebDevice(*engine);
  game = &window;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  // The first frame is drawn at once, in the start's own task: waiting for the display's next
  // frame would let other work of the page go first while the player still sees the loading bar.
  StepFrame(false);
  RunStepLoop();
  return 0;
}
