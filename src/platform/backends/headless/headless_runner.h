#pragma once
#include <functional>

#include "platform/engine.h"

namespace Platform::Backends {

// The loop without a window: steps frames at a fixed rate and feeds pointer input in screen
// pixels, so tests, benchmarks and the driver run the real scenes.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(Engine& engine, double frameSeconds = 1.0 / 60.0)
      : engine(engine), frameSeconds(frameSeconds) {}

  void Step(int frames = 1);
  // Steps whole frames until at least the given seconds of real time have passed.
  void StepSeconds(double seconds);
  void SetFrameSeconds(double seconds) { frameSeconds = seconds; }
  double FrameSeconds() const { return frameSeconds; }
  // Called after every frame stepped (the soak bot's checks); it may throw to end the run.
  void SetFrameObserver(std::function<void()> observer) { frameObserver = std::move(observer); }

  void PointerDown(Vector2 screen, int pointerId = 0) { Queue(PointerAction::Down, screen, pointerId); }
  void PointerMove(Vector2 screen, int pointerId = 0) { Queue(PointerAction::Move, screen, pointerId); }
  void PointerUp(Vector2 screen, int pointerId = 0) { Queue(PointerAction::Up, screen, pointerId); }

  // Screen pixel of a world point through the main camera (the screen centre without one).
  Vector2 WorldToScreen(Vector3 world) const;
  // A finger's drag between two world points: down, moves over the given frames, up.
  void DragWorld(Vector3 from, Vector3 to, int moveFrames = 12, int settleFrames = 2);

  Engine& GetEngine() { return engine; }

 private:
  void Queue(PointerAction action, Vector2 screen, int pointerId) {
    engine.Pointer().Queue({action, pointerId, screen});
  }
  void Frame();

  Engine& engine;
  double frameSeconds;
  std::function<void()> frameObserver;
};

}  // namespace Platform::Backends
