/*
 * Reads the command line in one pass from left to right, matching each argument by its exact text
 * and storing its value in the options. Values are taken and checked by two small lambdas, which
 * move the loop's index past what they consume. The first bad argument stops the pass with a
 * message. What depends on two options together is checked after the loop, so their order does not
 * matter.
 */
#include "app/driver/driver_options.h"

#include <charconv>
#include <cstring>

#include "platform/calendar_date.h"

namespace App {
namespace {
// The whole text must be the number: "12" passes, while "12x", "+12", " 12" and an empty text are
// refused, as is a number too large for long long.
bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c". An empty value is
// allowed, an empty key is not.
bool SplitAssignment(const std::string& text, std::string& key, std::string& value) {
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  key = text.substr(0, eq);
  value = text.substr(eq + 1);
  return true;
}

// Splits at the first lower-case x, so "540x960" passes and "1x2x3" fails on its second half.
// Width and height are written only once both are in range, so a refused size leaves the defaults.
bool ParseSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  long long w = 0, h = 0;
  if (x == std::string::npos || !ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
  if (w < 180 || h < 180 || w > 8192 || h > 8192) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
}  // namespace

const char* DriverUsage() {
  return "usage: tessel [--headless] [--assets DIR] [--data DIR] [--seed N] [--scene NAME]\n"
         "              [--autoplay N] [--soak N] [--hints K] [--frames N] [--dump] [--audio-out FILE.wav]\n"
         "              [--screenshot FILE.png] [--set-int KEY=VALUE] [--set-string KEY=VALUE]\n"
         "              [--size WxH] [--hold-piece] [--show-hint] [--win] [--timing] [--print-moves]\n"
         "              [--input FILE] [--daily YYYY-MM-DD]\n"
         "       tessel [--data DIR] --export-progress FILE | --import-progress FILE\n";
}

// Options read before a bad argument stay set, so the result is complete only when this returns
// true. A repeated option keeps its last value, except the two set options, which collect each
// pair in order.
bool ParseDriverOptions(int argc, const char* const* argv, DriverOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument whatever it looks like: "--scene --dump" names a scene "--dump" and
    // does not turn the dump on.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // Both limits are inclusive. They also keep the number small enough for the caller's cast to a
    // narrower type.
    auto number = [&](long long lo, long long hi, long long& out) {
      std::string text;
      if (!value(text)) return false;
      if (!ParseInt(text, out) || out < lo || out > hi) {
        error = arg;
        error += " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        error += ", not \"" + text + "\"";
        return false;
      }
      return true;
    };
    long long n = 0;
    std::string text, key, val;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--dump") {
      options.dump = true;
    } else if (arg == "--web") {
      options.web = true;
    } else if (arg == "--hold-piece") {
      options.holdPiece = true;
    } else if (arg == "--show-hint") {
      options.showHint = true;
    } else if (arg == "--win") {
      options.winLevel = true;
    } else if (arg == "--timing") {
      options.timing = true;
    } else if (arg == "--print-moves") {
      options.printMoves = true;
    } else if (arg == "--size") {
      if (!value(text)) return false;
      if (!ParseSize(text, options.windowWidth, options.windowHeight)) {
        error = "--size needs WIDTHxHEIGHT from 180x180 to 8192x8192, not \"" + text + "\"";
        return false;
      }
    } else if (arg == "--assets") {
      if (!value(options.assetsDir)) return false;
    } else if (arg == "--data") {
      if (!value(options.dataDir)) return false;
    } else if (arg == "--scene") {
      if (!value(options.scene)) return false;
    } else if (arg == "--audio-out") {
      if (!value(options.audioOut)) return false;
    } else if (arg == "--input") {
      if (!value(options.inputFile)) return false;
    } else if (arg == "--screenshot") {
      if (!value(options.screenshot)) return false;
    } else if (arg == "--daily") {
      if (!value(text)) return false;
      // Parsed here only to refuse a bad date early; the text itself is stored, and SelectDaily
      // parses it again.
      if (!Platform::CalendarDate::Parse(text)) {
        error = "--daily needs a real date as YYYY-MM-DD, not \"" + text + "\"";
        return false;
      }
      options.daily = text;
    } else if (arg == "--export-progress") {
      if (!value(options.exportProgress)) return false;
    } else if (arg == "--import-progress") {
      if (!value(options.importProgress)) return false;
    } else if (arg == "--seed") {
      // The upper limit is the largest 32-bit unsigned number, so the cast below keeps the value.
      if (!number(0, 4294967295LL, n)) return false;
      options.seed = static_cast<unsigned>(n);
    } else if (arg == "--autoplay") {
      if (!number(0, 100000, n)) return false;
      options.autoplay = static_cast<int>(n);
    } else if (arg == "--soak") {
      if (!number(1, 10000000, n)) return false;
      options.soak = static_cast<int>(n);
    } else if (arg == "--hints") {
      if (!number(0, 1000, n)) return false;
      options.hints = static_cast<int>(n);
    } else if (arg == "--frames") {
      if (!number(0, 10000000, n)) return false;
      options.frames = static_cast<int>(n);
    } else if (arg == "--set-int") {
      if (!value(text)) return false;
      // The range is checked while the number is still a long long; after the cast to int an
      // overflow could no longer be seen.
      if (!SplitAssignment(text, key, val) || !ParseInt(val, n) || n < INT32_MIN || n > INT32_MAX) {
        error = "--set-int needs KEY=VALUE with a whole number, not \"" + text + "\"";
        return false;
      }
      options.setInts.emplace_back(key, static_cast<int>(n));
    } else if (arg == "--set-string") {
      if (!value(text)) return false;
      if (!SplitAssignment(text, key, val)) {
        error = "--set-string needs KEY=VALUE, not \"" + text + "\"";
        return false;
      }
      options.setStrings.emplace_back(key, val);
    } else {
      error = "unknown argument \"" + arg + "\"";
      return false;
    }
  }
  // An empty file name counts as the option not being given.
  if (!options.exportProgress.empty() && !options.importProgress.empty()) {
    error = "--export-progress and --import-progress go one at a time";
    return false;
  }
  return true;
}

}  // namespace App
