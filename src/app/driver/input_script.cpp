/*
 * Turns lines of text into pointer and frame steps, then feeds those steps to a headless runner.
 * Load opens a file and hands it to Parse, which splits each line into words and stops at the
 * first one ParseLine refuses. Play walks the stored steps in order, turning canvas points into
 * screen points on the way, and remembers whether pointer events are still waiting for a frame.
 */
#include "app/driver/input_script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine.h"

namespace App {
using namespace Platform;

namespace {
constexpr int MaxFrames = 10000000;

bool ParseNumber(const std::string& word, double& out) {
  // strtod, not from_chars: the browser build's library has no floating-point from_chars.
  if (word.empty() || std::isspace(static_cast<unsigned char>(word[0]))) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  // The whole word must be used up, so "12px" fails. strtod also reads "inf" and "nan", and turns
  // 1e999 into infinity; isfinite refuses all three.
  return end == word.c_str() + word.size() && std::isfinite(out);
}

// One line into a step; false with what is wrong.
bool ParseLine(const std::vector<std::string>& words, InputStep& step, std::string& error) {
  // Needs at least one word; Parse skips empty lines before it calls this.
  const std::string& verb = words[0];
  auto point = [&](InputStep::Kind kind) {
    double x = 0, y = 0;
    if (words.size() != 3 || !ParseNumber(words[1], x) || !ParseNumber(words[2], y)) {
      error = "\"" + verb + "\" needs two numbers, X and Y";
      return false;
    }
    // Both far edges count as on the canvas: 1080,1920 passes and 1080.5,0 does not.
    if (x < 0 || y < 0 || x > InputScript::CanvasWidth || y > InputScript::CanvasHeight) {
      error = "the point is off the 1080 x 1920 canvas";
      return false;
    }
    step.kind = kind;
    step.at = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  };
  auto alone = [&](InputStep::Kind kind) {
    if (words.size() != 1) {
      error = "\"" + verb + "\" takes nothing after it";
      return false;
    }
    step.kind = kind;
    return true;
  };
  if (verb == "down") return point(InputStep::Kind::Down);
  if (verb == "move") return point(InputStep::Kind::Move);
  if (verb == "tap") return point(InputStep::Kind::Tap);
  if (verb == "up") return alone(InputStep::Kind::Up);
  if (verb == "dump") return alone(InputStep::Kind::Dump);
  if (verb == "frames") {
    double n = 0;
    // Read as a double so the range is checked before the cast to int. "2.5" fails the floor test,
    // while "1e3" passes as 1000.
    if (words.size() != 2 || !ParseNumber(words[1], n) || n != std::floor(n) || n < 1 || n > MaxFrames) {
      error = "\"frames\" needs a whole number from 1 to " + std::to_string(MaxFrames);
      return false;
    }
    step.kind = InputStep::Kind::Frames;
    step.frames = static_cast<int>(n);
    return true;
  }
  error = "unknown command \"" + verb + "\" (down, move, up, tap, frames, dump)";
  return false;
}
}  // namespace

bool InputScript::Parse(std::istream& in, const std::string& name, InputScript& script, std::string& error) {
  // A reused script starts empty. After a failure it still holds the steps read before the bad
  // line.
  script.steps.clear();
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    // Windows line ends leave a '\r' here. The word split would skip it, but the line quoted in
    // the error would carry it.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::istringstream words(text);
    std::vector<std::string> list;
    for (std::string word; words >> word;) list.push_back(word);
    // The empty test must come first, as list[0] needs a word. '#' counts only at the start, so
    // "tap 5 5 # note" is an error.
    if (list.empty() || list[0][0] == '#') continue;
    InputStep step;
    step.line = line;
    std::string what;
    if (!ParseLine(list, step, what)) {
      error = name;
      error += ":" + std::to_string(line) + ": " + what;
      error += ": \"" + text + "\"";
      return false;
    }
    script.steps.push_back(step);
  }
  return true;
}

bool InputScript::Load(const std::string& path, InputScript& script, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  return Parse(in, path, script, error);
}

// Scales each axis by itself and flips y. On a 540 x 960 screen, canvas (270, 480) becomes x = 270
// * 540 / 1080 = 135 and y = (1920 - 480) * 960 / 1920 = 720.
Vector2 InputScript::CanvasToScreen(Vector2 canvas, const Engine& engine) {
  return {canvas.x * static_cast<float>(engine.ScreenWidth()) / CanvasWidth,
          (CanvasHeight - canvas.y) * static_cast<float>(engine.ScreenHeight()) / CanvasHeight};
}

Vector2 InputScript::ScreenToCanvas(Vector2 screen, const Engine& engine) {
  return {screen.x * CanvasWidth / static_cast<float>(engine.ScreenWidth()),
          CanvasHeight - screen.y * CanvasHeight / static_cast<float>(engine.ScreenHeight())};
}

void InputScript::Play(Backends::HeadlessRunner& runner, const std::function<void()>& dump) const {
  Engine& engine = runner.GetEngine();
  Vector2 last{0};  // where the pointer is: "up" lifts it there
  // True while a pointer event has been sent and no frame has run since.
  bool pending = false;
  for (const InputStep& step : steps) {
    Vector2 screen = CanvasToScreen(step.at, engine);
    switch (step.kind) {
      case InputStep::Kind::Down:
        runner.PointerDown(screen);
        last = screen;
        pending = true;
        break;
      case InputStep::Kind::Move:
        runner.PointerMove(screen);
        last = screen;
        pending = true;
        break;
      case InputStep::Kind::Up:
        runner.PointerUp(last);
        pending = true;
        break;
      case InputStep::Kind::Tap:
        runner.PointerDown(screen);
        runner.PointerUp(screen);
        last = screen;
        pending = true;
        break;
      case InputStep::Kind::Frames:
        runner.Step(step.frames);
        pending = false;
        break;
      case InputStep::Kind::Dump:
        // A dump runs no frame, so straight after a tap it shows the scene before any frame has
        // followed that tap.
        if (dump) dump();
        break;
    }
  }
  if (pending) runner.Step();
}

}  // namespace App
