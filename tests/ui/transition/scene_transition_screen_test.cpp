/*
 * Drives a SceneTransitionScreen inside a headless engine and checks how its blind covers and
 * uncovers the screen around a scene change. Each test calls Load to build the Start scene with
 * chosen fade settings, steps the engine in fixed frames, and then reads the blind's alpha, its
 * enabled state and the active scene's name. Requests go through GoToScene, and the load is timed
 * with game time taken before the request and after the frame that changed the scene. The screen
 * and blind pointers come from Load, so it must run before anything else in a test.
 */
#include "ui/transition/scene_transition_screen.h"

#include <gtest/gtest.h>

#include "platform/draw_list.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;
using UI::General::SceneTransitionScreen;

// The two durations differ, so a measured time shows which fade ran. Tests name just the fields
// they change, in the order declared here, as designated initializers require.
struct Fades {
  bool fadeIn = true;
  float fadeInDuration = 0.5f;
  bool fadeOut = true;
  float fadeOutDuration = 0.4f;
};

class SceneTransitionTest : public TestSupport::EngineTest {
 protected:
  // With this step, 25 frames make 0.25 s, half of the default fade-in, and 20 frames make 0.2 s,
  // half of the default fade-out.
  static constexpr double FrameSeconds = 0.01;

  // "Start" holds the screen; "A" and "B" are targets.
  void Load(Fades fades) {
    engine.RegisterScene("A", [](Scene& s) { s.CreateObject("in A"); });
    engine.RegisterScene("B", [](Scene& s) { s.CreateObject("in B"); });
    LoadScene(
        [this, fades](Scene& scene) {
          GameObject& canvas = scene.CreateObject("Canvas");
          canvas.AddComponent<Canvas>();
          // BlindDrawn looks the object up by this name, so the two strings must stay equal.
          GameObject& blindObject = scene.CreateObject("Blind", &canvas.GetTransform());
          blindObject.AddComponent<RectTransform>().Stretch();
          auto& blind = blindObject.AddComponent<Image>(std::make_shared<Sprite>(), Color{0, 0, 0, 1});
          screen = &canvas.AddComponent<SceneTransitionScreen>();
          screen->fadeIn = fades.fadeIn;
          screen->fadeInDuration = fades.fadeInDuration;
          screen->fadeOut = fades.fadeOut;
          screen->fadeOutDuration = fades.fadeOutDuration;
          screen->blind = &blind;
        },
        "Start");
    // Inside the builder the name blind means the local reference, so the member is set here, from
    // the screen.
    blind = screen->blind;
  }

  std::string SceneName() { return engine.ActiveScene().Name(); }
  double Now() const { return engine.GetTime().TimeSinceStart(); }
  // Asks what would really be drawn, which the component's enabled flag alone does not prove.
  bool BlindDrawn() { return BuildDrawList(engine).FindByObject("Blind") != nullptr; }

  // Steps until the active scene is another one; the game time it changed at, or -1.
  double StepUntilLoaded(int maxFrames = 500) {
    // The name is read after each frame, so the result can be up to one frame late; callers allow
    // FrameSeconds plus a little for rounding. The caller must still be in Start, or the first
    // frame counts as the load. A result of -1 makes the caller's elapsed time negative, which
    // fails its check.
    for (int i = 0; i < maxFrames; ++i) {
      engine.Frame(FrameSeconds);
      if (SceneName() != "Start") return Now();
    }
    return -1;
  }

  // Both point into the Start scene: tests use them only while it is active, and another Load sets
  // them anew.
  SceneTransitionScreen* screen = nullptr;
  Image* blind = nullptr;
};

TEST_F(SceneTransitionTest, TheStartUncoversTheSceneOverTheFadeInAndThenDropsTheBlind) {
  Load({});
  engine.Frame(FrameSeconds);
  EXPECT_TRUE(blind->BehaviourEnabled());
  // One frame has already run, so this makes 25 frames. Alpha falls by 0.02 a frame, and the
  // tolerance of 0.03 allows for one frame of offset.
  Frames(24, FrameSeconds);  // a quarter second in
  EXPECT_NEAR(blind->Alpha(), 0.5f, 0.03f);
  // Brings the total to 0.55 s, just past the end of the 0.5 s fade.
  Frames(30, FrameSeconds);
  EXPECT_FALSE(blind->BehaviourEnabled());
  EXPECT_FALSE(BlindDrawn());
}

TEST_F(SceneTransitionTest, WithoutAFadeInTheBlindIsOffFromTheFirstFrame) {
  Load({.fadeIn = false});
  engine.Frame(FrameSeconds);
  EXPECT_FALSE(blind->BehaviourEnabled());
  EXPECT_FALSE(BlindDrawn());
}

TEST_F(SceneTransitionTest, WithoutAFadeOutTheSceneLoadsAtTheEndOfTheSameFrame) {
  Load({.fadeIn = false, .fadeOut = false});
  engine.Frame(FrameSeconds);
  screen->GoToScene("A");
  // A frame of no length shows that the load needs no time to pass, just the end of a frame.
  engine.Frame(0);
  EXPECT_EQ(SceneName(), "A");
}

TEST_F(SceneTransitionTest, AFadeOutCoversTheScreenThenLoads) {
  Load({.fadeIn = false});
  engine.Frame(FrameSeconds);
  double asked = Now();
  screen->GoToScene("A");
  // Checked before another frame runs: the request itself turns the blind on, fully clear.
  EXPECT_TRUE(blind->BehaviourEnabled());
  EXPECT_FLOAT_EQ(blind->Alpha(), 0);
  Frames(20, FrameSeconds);
  EXPECT_NEAR(blind->Alpha(), 0.5f, 0.03f);
  EXPECT_EQ(SceneName(), "Start");
  double loaded = StepUntilLoaded();
  EXPECT_EQ(SceneName(), "A");
  EXPECT_NEAR(loaded - asked, 0.4, FrameSeconds + 1e-6);
}

TEST_F(SceneTransitionTest, GoingToASceneDuringTheFadeInStopsItAndFadesOutFromClear) {
  Load({});
  // At 0.1 s of 0.5 s the blind is still about 0.8 opaque, so the drop to 0 below is a real jump
  // and not a fade that had nearly ended.
  Frames(10, FrameSeconds);
  ASSERT_GT(blind->Alpha(), 0.5f);
  double asked = Now();
  screen->GoToScene("A");
  EXPECT_FLOAT_EQ(blind->Alpha(), 0);
  // The fade-in's end would have dropped the blind at 0.5 s; it must stay up and opaque.
  Frames(40, FrameSeconds);
  EXPECT_TRUE(blind->BehaviourEnabled());
  EXPECT_GT(blind->Alpha(), 0.9f);
  double loaded = StepUntilLoaded();
  EXPECT_EQ(SceneName(), "A");
  EXPECT_NEAR(loaded - asked, 0.4, FrameSeconds + 1e-6);
}

TEST_F(SceneTransitionTest, TwoRequestsLoadOnlyTheSecondTargetAfterItsOwnFade) {
  Load({.fadeIn = false});
  engine.Frame(FrameSeconds);
  screen->GoToScene("A");
  // The first request is 0.3 s into its 0.4 s fade here. Had its load survived, the scene would
  // change 0.1 s after the second request, and to A.
  Frames(30, FrameSeconds);
  double second = Now();
  screen->GoToScene("B");
  EXPECT_EQ(screen->Target(), "B");
  double loaded = StepUntilLoaded();
  EXPECT_EQ(SceneName(), "B");
  EXPECT_NEAR(loaded - second, 0.4, FrameSeconds + 1e-6);
}

TEST_F(SceneTransitionTest, AtTimeScaleZeroNeitherFadeMoves) {
  struct Case {
    const char* name;
    bool goToScene;
    float expectedAlpha;
  };
  const Case cases[] = {{"fade-in", false, 1}, {"fade-out", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have changed the scale, and Load starts from a running clock. Load also
    // rebuilds Start and renews the pointers.
    engine.GetTime().SetTimeScale(1);
    Load({});
    engine.GetTime().SetTimeScale(0);
    engine.Frame(FrameSeconds);
    if (c.goToScene) screen->GoToScene("A");
    // Three seconds of frames would finish either fade if it ignored the time scale.
    Frames(300, FrameSeconds);
    EXPECT_FLOAT_EQ(blind->Alpha(), c.expectedAlpha);
    EXPECT_TRUE(blind->BehaviourEnabled());
    EXPECT_EQ(SceneName(), "Start");
    engine.GetTime().SetTimeScale(1);
    // 0.6 s is longer than both fades, so the same screen must now finish what was held: it goes
    // to A, or stays in Start when nothing was asked.
    Frames(60, FrameSeconds);
    EXPECT_EQ(SceneName(), c.goToScene ? "A" : "Start");
  }
}

TEST_F(SceneTransitionTest, AnUnknownSceneIsRefusedWithoutCoveringTheScreen) {
  LogCapture log;
  Load({.fadeIn = false});
  engine.Frame(FrameSeconds);
  screen->GoToScene("Nowhere");
  // Runs past the 0.4 s a fade-out would take, so a late load or a late cover would show as well.
  Frames(60, FrameSeconds);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No scene named \"Nowhere\""));
  EXPECT_FALSE(blind->BehaviourEnabled());
  EXPECT_EQ(SceneName(), "Start");
}

TEST_F(SceneTransitionTest, DurationsOutsideTheirRangeAreHeldToIt) {
  struct Case {
    float authored;
    double expected;
  };
  // An authored 0 is raised to 0.1 s and an authored 5 is lowered to 1 s; the elapsed time until
  // the load shows the held value.
  const Case cases[] = {{0, 0.1}, {5, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.authored);
    Load({.fadeIn = false, .fadeOutDuration = c.authored});
    engine.Frame(FrameSeconds);
    double asked = Now();
    screen->GoToScene("A");
    EXPECT_NEAR(StepUntilLoaded() - asked, c.expected, FrameSeconds + 1e-6);
  }
}

}  // namespace
