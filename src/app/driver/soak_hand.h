#pragma once
#include <optional>
#include <random>

#include "platform/backends/headless/headless_runner.h"

namespace Platform {
class GameObject;
}

namespace App {

// The soak bot's finger: real pointer events in screen pixels, one pointer, at a clumsy
// person's pace (drawn from the bot's own random source, so a seed replays a run).
class SoakHand {
 public:
  SoakHand(Platform::Backends::HeadlessRunner& runner, std::mt19937& random) : runner(runner), random(random) {}

  void Step(int frames = 1) { runner.Step(frames); }
  // Presses at from, moves to to over moveFrames, holds still for holdFrames, lifts.
  void Drag(Platform::Vector2 from, Platform::Vector2 to, int moveFrames, int holdFrames);
  // A fast throw: one or two big moves and an instant release.
  void Flick(Platform::Vector2 from, Platform::Vector2 to);
  // A tap on the middle of an interface object, whatever lies over it; false when it has no box.
  bool Tap(const Platform::GameObject& object);
  // Whether a tap on the middle of the object would reach it (nothing over it, on screen).
  bool CanReach(const Platform::GameObject& object) const;

  Platform::Vector2 WorldToScreen(Platform::Vector3 world) const { return runner.WorldToScreen(world); }
  // Somewhere on the screen, or a little past its edge, as a mouse dragged out of the window is.
  Platform::Vector2 AnyPoint();

  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
  float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random); }

  Platform::Engine& GetEngine() { return runner.GetEngine(); }
  Platform::Backends::HeadlessRunner& Runner() { return runner; }

 private:
  Platform::Backends::HeadlessRunner& runner;
  std::mt19937& random;
};

}  // namespace App
