// A component that throws from any call the engine makes into it is logged by name, and the
// rest of the game goes on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/backends/headless/headless_runner.h"
#include "platform/camera.h"
#include "platform/composite_collider_2d.h"
#include "platform/event.h"
#include "platform/log.h"
#include "platform/pointer_handlers.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;
using TestSupport::LifecycleProbe;

class GuardedCallsTest : public TestSupport::EngineTest {};

// Runs a whole life of two components once for each step, with one of them throwing in that step.
// The other must go through its usual calls as if nothing had happened.
TEST_F(GuardedCallsTest, AThrowingLifecycleStepIsLoggedWithItsObjectAndTheOthersGoOn) {
  for (const std::string step : {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
    SCOPED_TRACE(step);
    // The step is part of both names, so the journal lines of one pass cannot be taken for those
    // of another.
    const std::string bad = "bad-" + step, good = "good-" + step;
    // A new capture for each pass, so the count and the first entry below belong to this step
    // alone.
    LogCapture log;
    GameObject* faulty = nullptr;
    LoadScene(
        [&](Scene& scene) {
          faulty = &scene.CreateObject("Faulty Widget");
          // The hook is set only after AddComponent returns. The Awake pass therefore relies on
          // components of a loading scene waking later, not inside AddComponent.
          faulty->AddComponent<LifecycleProbe>(journal, bad).hooks[step] = [] {
            throw std::runtime_error("broken on purpose");
          };
          scene.CreateObject("Sound Widget").AddComponent<LifecycleProbe>(journal, good);
        },
        "Scene " + step);
    // These calls take the faulty object through every step in the list: two frames for the start
    // and updates, switching off for OnDisable, destroying for OnDestroy. The last frame shows the
    // other object still updating, which makes three Update and LateUpdate pairs.
    Frames(2);
    faulty->SetActive(false);
    engine.DestroyImmediate(*faulty);
    Frames(1);

    EXPECT_EQ(TestSupport::Lines(journal, good + ":"),
              (TestSupport::Journal{good + ":Awake", good + ":OnEnable", good + ":Start", good + ":Update",
                                    good + ":LateUpdate", good + ":Update", good + ":LateUpdate", good + ":Update",
                                    good + ":LateUpdate"}));
    // Update may throw in every frame while Awake throws once, so the errors are compared with the
    // calls in the journal, not with a fixed number.
    const auto calls = TestSupport::Lines(journal, bad + ":" + step).size();
    EXPECT_GE(calls, 1u);
    ASSERT_EQ(static_cast<std::size_t>(log.Count(LogLevel::Error)), calls) << "one error for each call that threw";
    EXPECT_EQ(log.Entries()[0].message,
              "LifecycleProbe." + step + " on \"Faulty Widget\" threw: broken on purpose; the game goes on");
    EXPECT_EQ(log.Entries()[0].contextName, "Faulty Widget");
  }
}

class Listener : public Component {
 public:
  bool fails = false;
  int heard = 0;
  // The throw comes before the sum, so a failing listener hears nothing.
  void Hear(int amount) {
    if (fails) throw std::logic_error("cannot take " + std::to_string(amount));
    heard += amount;
  }
};

TEST_F(GuardedCallsTest, AThrowingEventHandlerIsLoggedAndTheOtherHandlersStillHear) {
  Listener& first = engine.ActiveScene().CreateObject("First Ear").AddComponent<Listener>();
  Listener& faulty = engine.ActiveScene().CreateObject("Broken Ear").AddComponent<Listener>();
  Listener& last = engine.ActiveScene().CreateObject("Last Ear").AddComponent<Listener>();
  faulty.fails = true;
  Event<int> event;
  // The faulty one stands in the middle, so there is a handler before it and one after it that
  // must both hear the 5.
  for (Listener* l : {&first, &faulty, &last}) event.Add(l, &Listener::Hear);
  int freeHandler = 0;
  // An int has no message to quote, and the tag is no component, so the log line can name neither
  // a type nor an object.
  event.Add(&freeHandler, [](int) { throw 42; });
  LogCapture log;
  event.Raise(5);
  EXPECT_EQ(first.heard, 5);
  EXPECT_EQ(last.heard, 5);
  ASSERT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Listener.(event handler) on \"Broken Ear\" threw: cannot take 5"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "(event handler) threw: an exception that is not a std::exception"));
}

class ThrowingButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  int ups = 0;
  void OnPointerDown(PointerEventData&) override { throw std::runtime_error("no press today"); }
  void OnPointerUp(PointerEventData&) override { ++ups; }
};

TEST_F(GuardedCallsTest, AThrowingPointerHandlerIsLoggedAndTheNextEventsArrive) {
  // The press at (100, 100) is the middle of this 200 by 200 screen. Neither the camera nor the
  // target is moved, so it falls on the target's box.
  engine.SetScreenSize(200, 200);
  engine.ActiveScene().CreateObject("Camera").AddComponent<Camera>().SetOrthographicSize(10);
  GameObject& target = engine.ActiveScene().CreateObject("Stubborn Button");
  target.AddComponent<CompositeCollider2D>().AddBox({0, 0}, {1, 1});
  ThrowingButton& button = target.AddComponent<ThrowingButton>();
  Backends::HeadlessRunner runner(engine);
  LogCapture log;
  runner.PointerDown({100, 100}, 0);
  // A step between press and release puts them in different frames, so the release arrives after
  // the throw has been dealt with.
  runner.Step();
  runner.PointerUp({100, 100}, 0);
  runner.Step();
  // The button must still get its release even though its press handler threw.
  EXPECT_EQ(button.ups, 1);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "ThrowingButton.OnPointerDown on \"Stubborn Button\" threw: no press today"));
}

}  // namespace
