/*
 * Drives the engine one fixed step at a time and runs the observer after it. Pointer events are
 * only queued, so a drag alternates between queuing an event and stepping a frame.
 */
#include "platform/backends/headless/headless_runner.h"

#include "platform/camera.h"

namespace Platform::Backends {

void HeadlessRunner::Frame() {
  engine.Frame(frameSeconds);
  if (frameObserver) frameObserver();
}

void HeadlessRunner::Step(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

void HeadlessRunner::StepSeconds(double seconds) {
  double passed = 0;
  // The tolerance absorbs the rounding error of summed frame times, which could otherwise cost one
  // extra frame.
  while (passed + 1e-9 < seconds) {
    Frame();
    passed += frameSeconds;
  }
}

Vector2 HeadlessRunner::WorldToScreen(Vector3 world) const {
  Camera* camera = Camera::Main(engine);
  if (!camera) return Vector2(engine.ScreenWidth() * 0.5f, engine.ScreenHeight() * 0.5f);
  return Vector2(camera->WorldToScreenPoint(world));
}

void HeadlessRunner::DragWorld(Vector3 from, Vector3 to, int moveFrames, int settleFrames) {
  // Both ends are projected before the first frame, so a camera moving during the drag doesn't
  // change the path.
  Vector2 a = WorldToScreen(from), b = WorldToScreen(to);
  PointerDown(a);
  Step(1);
  if (moveFrames < 1) moveFrames = 1;
  for (int i = 1; i <= moveFrames; ++i) {
    PointerMove(a + (b - a) * (static_cast<float>(i) / moveFrames));
    Step(1);
  }
  // Hold still so a smoothed follower catches up before the release.
  for (int i = 0; i < settleFrames; ++i) {
    PointerMove(b);
    Step(1);
  }
  PointerUp(b);
  Step(1);
}

}  // namespace Platform::Backends
