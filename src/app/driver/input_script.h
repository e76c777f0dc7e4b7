#pragma once
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_runner.h"

namespace App {

// A script of pointer events for the headless driver, one per line, in canvas pixels (1080 x
// 1920, origin top left, y down): "down X Y", "move X Y", "up", "tap X Y", "frames N", "dump".
// Events written between two "frames" lines arrive within one frame. Blank lines and lines
// starting with '#' are skipped.
struct InputStep {
  enum class Kind { Down, Move, Up, Tap, Frames, Dump };
  Kind kind = Kind::Frames;
  Platform::Vector2 at{0};  // canvas pixels
  int frames = 0;
  int line = 0;
};

class InputScript {
 public:
  static constexpr float CanvasWidth = 1080;
  static constexpr float CanvasHeight = 1920;

  // False with "NAME:LINE: what is wrong" for the first bad line.
  static bool Parse(std::istream& in, const std::string& name, InputScript& script, std::string& error);
  static bool Load(const std::string& path, InputScript& script, std::string& error);

  // Plays the script on the runner; dump is called at each "dump" line. Events left at the end
  // are delivered in one more frame.
  void Play(Platform::Backends::HeadlessRunner& runner, const std::function<void()>& dump) const;

  // The engine's screen point (pixels from the bottom left) of a canvas pixel, and back.
  static Platform::Vector2 CanvasToScreen(Platform::Vector2 canvas, const Platform::Engine& engine);
  static Platform::Vector2 ScreenToCanvas(Platform::Vector2 screen, const Platform::Engine& engine);

  const std::vector<InputStep>& Steps() const { return steps; }

 private:
  std::vector<InputStep> steps;
};

}  // namespace App
