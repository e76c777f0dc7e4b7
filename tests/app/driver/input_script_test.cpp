/*
 * Checks how input scripts are read from text and how positions convert between the canvas and the
 * screen. The helper feeds a string to the parser under the name moves.txt, so error messages can
 * be tested without a file.
 */
#include "app/driver/input_script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/engine.h"
#include "support/platform_fixtures.h"

using App::InputScript;
using App::InputStep;
using Platform::Vector2;

namespace {
bool Parse(const std::string& text, InputScript& script, std::string& error) {
  std::istringstream in(text);
  return InputScript::Parse(in, "moves.txt", script, error);
}
}  // namespace

TEST(InputScriptTest, ReadsEveryCommandAndSkipsBlanksAndComments) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(Parse("# a flick\ndown 10 20\n\nmove 30.5 40\nup\ntap 1080 1920\nframes 3\ndump\n", script, error))
      << error;
  using K = InputStep::Kind;
  const std::vector<std::pair<K, int>> expected{{K::Down, 2}, {K::Move, 4},   {K::Up, 5},
                                                {K::Tap, 6},  {K::Frames, 7}, {K::Dump, 8}};
  ASSERT_EQ(script.Steps().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(script.Steps()[i].kind, expected[i].first) << "step " << i;
    EXPECT_EQ(script.Steps()[i].line, expected[i].second) << "step " << i;
  }
  EXPECT_EQ(script.Steps()[1].at, Vector2(30.5f, 40));
  EXPECT_EQ(script.Steps()[4].frames, 3);
}

TEST(InputScriptTest, ABadLineIsAnErrorNamingTheFileAndTheLine) {
  // These cover an unknown command, wrong argument counts, text or fractions where numbers are
  // due, zero frames, and points off the canvas. A tap at y 1921 fails while 1920 passes in the
  // test above, so the edge itself belongs to the canvas.
  const char* bad[] = {"jump 1 2",   "down 1", "down 1 2 3", "move x 2",   "up 4",    "frames 0",
                       "frames 1.5", "frames", "tap -1 5",   "tap 5 1921", "dump now"};
  for (const char* line : bad) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(Parse(std::string("frames 1\n") + line + "\n", script, error)) << line;
    EXPECT_EQ(error.rfind("moves.txt:2: ", 0), 0u) << line << " gave: " << error;
  }
}

TEST(InputScriptTest, CanvasPixelsHaveTheirOriginTopLeftAndYDown) {
  TestSupport::TempFolder data;
  Platform::EngineConfig config;
  config.dataDir = data.Path();
  config.screenWidth = 540;
  config.screenHeight = 960;
  Platform::Engine engine(config);
  EXPECT_EQ(InputScript::CanvasToScreen({0, 0}, engine), Vector2(0, 960));
  EXPECT_EQ(InputScript::CanvasToScreen({1080, 1920}, engine), Vector2(540, 0));
  // The screen is half the canvas size: x is 135 * 2 = 270, and y is flipped first, (960 - 240) *
  // 2 = 1440.
  EXPECT_EQ(InputScript::ScreenToCanvas(Vector2(135, 240), engine), Vector2(270, 1440));
}
