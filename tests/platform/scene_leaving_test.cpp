// Leaving a scene, and the steps a component's own type does not have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;
using TestSupport::Journal;
using TestSupport::LifecycleProbe;
using TestSupport::Lines;

// Registers an empty scene as the destination. After LoadSceneImmediate("Empty"), the active scene
// holds objects only if something from the old scene ended up in it.
class SceneLeavingTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    engine.RegisterScene("Empty", [](Scene&) {});
  }
};

// The order expected is the one in which the objects were made, not the tree's: "a" sits under A
// but comes after B in both passes. The two passes do not interleave, so no component hears
// OnDestroy while another is still waiting for its OnDisable.
TEST_F(SceneLeavingTest, EveryComponentIsDisabledThenEveryOneDestroyedInTheScenesOrder) {
  LoadScene([this](Scene& scene) {
    GameObject& a = scene.CreateObject("A");
    a.AddComponent<LifecycleProbe>(journal, "A");
    GameObject& b = scene.CreateObject("B");
    b.AddComponent<LifecycleProbe>(journal, "B");
    scene.CreateObject("A child", &a.GetTransform()).AddComponent<LifecycleProbe>(journal, "a");
    GameObject& hidden = scene.CreateObject("Hidden", &b.GetTransform());
    hidden.AddComponent<LifecycleProbe>(journal, "h");
    // This comes while the scene is still being built. It keeps "h" from being awoken only because
    // Awake waits until the builder function is done, even though the component was added to an
    // active object.
    hidden.SetActive(false);
  });
  engine.Frame(0.1);
  // Drops what loading and the first frame wrote, so the list compared below holds the leaving
  // steps alone.
  journal.clear();

  engine.LoadSceneImmediate("Empty");

  // The inactive object was never enabled, so it is not disabled; it was never awoken either,
  // so it hears no OnDestroy.
  EXPECT_EQ(journal,
            (Journal{"A:OnDisable", "B:OnDisable", "a:OnDisable", "A:OnDestroy", "B:OnDestroy", "a:OnDestroy"}));
  EXPECT_TRUE(engine.ActiveScene().Objects().empty());
}

// S adds a component to another object from inside its own OnDisable, while the disable pass is
// under way. First has already been passed by then and Third has not, yet in both cases the
// newcomer must be disabled before the first OnDestroy. A single walk over the objects that never
// looked back would miss the one on First.
TEST_F(SceneLeavingTest, AComponentALeavingStepAddsIsDisabledBeforeAnyIsDestroyed) {
  // Added to an object before the adding one in the scene's order, and to one after it: the
  // destroys keep that order.
  struct Case {
    const char* target;
    // Only the end of the journal differs between the cases; the four lines before it are the same
    // for both.
    Journal destroys;
  };
  const Case cases[] = {{"First", {"late:OnDestroy", "S:OnDestroy"}}, {"Third", {"S:OnDestroy", "late:OnDestroy"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    journal.clear();
    LoadScene([this](Scene& scene) {
      // The hosts on First and Third write nothing to the journal. Until "late" arrives, their
      // objects have no step the journal would show.
      scene.CreateObject("First").AddComponent<TestSupport::SequenceHost>();
      scene.CreateObject("Second").AddComponent<LifecycleProbe>(journal, "S");
      scene.CreateObject("Third").AddComponent<TestSupport::SequenceHost>();
    });
    GameObject* host = engine.ActiveScene().Find(c.target);
    engine.ActiveScene().Find("Second")->GetComponent<LifecycleProbe>()->hooks["OnDisable"] = [this, host] {
      host->AddComponent<LifecycleProbe>(journal, "late");
    };
    engine.Frame(0.1);
    journal.clear();

    engine.LoadSceneImmediate("Empty");

    // Adding to an active object runs Awake and OnEnable inside the AddComponent call, so both
    // lines come straight after S:OnDisable, whose hook made the call.
    Journal expected{"S:OnDisable", "late:Awake", "late:OnEnable", "late:OnDisable"};
    expected.insert(expected.end(), c.destroys.begin(), c.destroys.end());
    EXPECT_EQ(journal, expected);
  }
}

// First's OnDisable moves Keeper out of the scene before the disable pass gets to it. The pass
// must notice that the object has left, or Keeper would be disabled, and later destroyed, in a
// scene it no longer belongs to.
TEST_F(SceneLeavingTest, AnObjectKeptWhileTheSceneGoesSurvivesIt) {
  LoadScene([this](Scene& scene) {
    scene.CreateObject("First").AddComponent<LifecycleProbe>(journal, "F");
    scene.CreateObject("Keeper").AddComponent<LifecycleProbe>(journal, "K");
  });
  GameObject* keeper = engine.ActiveScene().Find("Keeper");
  engine.ActiveScene().Find("First")->GetComponent<LifecycleProbe>()->hooks["OnDisable"] = [this, keeper] {
    engine.DontDestroyOnLoad(*keeper);
  };

  engine.LoadSceneImmediate("Empty");

  // The journal was not cleared after the load, so these two lines are all that K heard from its
  // creation on. A Start is missing because no frame was run.
  EXPECT_EQ(Lines(journal, "K:"), (Journal{"K:Awake", "K:OnEnable"})) << "kept before its turn came";
  // The same pointer must come back: the object is moved, not rebuilt. This is an ASSERT because
  // the next line reads through keeper, which would dangle had the object gone with its scene.
  ASSERT_EQ(engine.KeptScene().Find("Keeper"), keeper);
  EXPECT_TRUE(keeper->ActiveInHierarchy());
}

// Objects made during the destroy pass, one of them a child of another, must be destroyed by that
// same leaving. Only the last line of each is checked, so the steps it hears before OnDestroy are
// left open.
TEST_F(SceneLeavingTest, WhatTheLeavingStepsMakeGoesWithTheScene) {
  LoadScene([this](Scene& scene) { scene.CreateObject("Maker").AddComponent<LifecycleProbe>(journal, "M"); });
  auto& maker = *engine.ActiveScene().Find("Maker")->GetComponent<LifecycleProbe>();
  maker.hooks["OnDestroy"] = [this] {
    GameObject& late = engine.ActiveScene().CreateObject("Late");
    late.AddComponent<LifecycleProbe>(journal, "L");
    engine.ActiveScene().CreateObject("Late child", &late.GetTransform()).AddComponent<LifecycleProbe>(journal, "c");
  };

  engine.LoadSceneImmediate("Empty");

  EXPECT_EQ(Lines(journal, "L:").back(), "L:OnDestroy");
  EXPECT_EQ(Lines(journal, "c:").back(), "c:OnDestroy");
  // Had the hook's objects landed in the next scene instead of the one going, they would still be
  // listed here.
  EXPECT_TRUE(engine.ActiveScene().Objects().empty());
}

// The probe stands at index place, behind that many hosts. Indexes 15 and 16 are the sixteenth and
// seventeenth components, one on each side of the limit, while 0 and 19 lie well clear of it.
TEST_F(SceneLeavingTest, AComponentAnyPlaceDownItsObjectsListHearsItsSteps) {
  // Past the sixteenth place the teardown's note of who has steps stands for all places after it.
  for (int place : {0, 15, 16, 19}) {
    SCOPED_TRACE(place);
    journal.clear();
    LoadScene([this, place](Scene& scene) {
      GameObject& crowded = scene.CreateObject("Crowded");
      for (int i = 0; i < place; ++i) crowded.AddComponent<TestSupport::SequenceHost>();
      crowded.AddComponent<LifecycleProbe>(journal, "P");
      // Keeps the probe from being last in the list. For 16 and 19 this host falls under the same
      // shared note as the probe, though it has no steps to report.
      crowded.AddComponent<TestSupport::SequenceHost>();
    });
    engine.Frame(0.1);
    journal.clear();

    engine.LoadSceneImmediate("Empty");

    EXPECT_EQ(journal, (Journal{"P:OnDisable", "P:OnDestroy"}));
  }
}

// Never ends by itself, so its frame goes only when something stops it. The sentinel lives in that
// frame and writes "frame destroyed" as it goes: one such line means freed exactly once, none
// means leaked or still running.
Sequence Forever(Journal* journal) {
  TestSupport::FrameSentinel sentinel{journal};
  for (;;) co_await NextFrame();
}

// Stopping sequences must not depend on the component having an OnDisable or OnDestroy. A teardown
// that skips components without steps still has to stop what they run.
TEST_F(SceneLeavingTest, ARunningSequenceStopsWithTheSceneWhateverStepsItsComponentHas) {
  struct Case {
    const char* name;
    bool probe;  // a component with every step, or one with none
  };
  for (const Case& c : {Case{"no steps of its own", false}, Case{"every step", true}}) {
    SCOPED_TRACE(c.name);
    journal.clear();
    LoadScene([this, c](Scene& scene) {
      GameObject& host = scene.CreateObject("Host");
      // The two branches have unrelated types, so one is cast to Component&; the other then
      // converts to the same base, and runner refers to the real component, not a copy.
      Component& runner = c.probe ? static_cast<Component&>(host.AddComponent<LifecycleProbe>(journal, "H"))
                                  : host.AddComponent<TestSupport::SequenceHost>();
      host.AddComponent<TestSupport::SequenceHost>();
      runner.StartSequence(Forever(&journal));
    });
    engine.Frame(0.1);

    engine.LoadSceneImmediate("Empty");
    engine.Frame(0.1);  // would resume a sequence of a freed component

    EXPECT_EQ(Lines(journal, "frame destroyed").size(), 1u);
    // The prefix "H:OnD" picks out OnDisable and OnDestroy and leaves aside the lines from loading
    // and the frame, which were not cleared here.
    if (c.probe) EXPECT_EQ(Lines(journal, "H:OnD"), (Journal{"H:OnDisable", "H:OnDestroy"}));
  }
}

// The sequence begins during the component's last step, so stopping sequences only before
// OnDestroy would leave this one behind. Leaving the scene and destroying one object are both
// tried, as each must clean up after the hook.
TEST_F(SceneLeavingTest, ASequenceAnOnDestroyStartsOnItsOwnObjectGoesWithIt) {
  struct Case {
    const char* name;
    bool wholeScene;  // the scene left, or the object destroyed on its own
  };
  for (const Case& c : {Case{"scene left", true}, Case{"object destroyed", false}}) {
    SCOPED_TRACE(c.name);
    journal.clear();
    LoadScene([this](Scene& scene) { scene.CreateObject("Host").AddComponent<LifecycleProbe>(journal, "H"); });
    GameObject& host = *engine.ActiveScene().Find("Host");
    auto& probe = *host.GetComponent<LifecycleProbe>();
    probe.hooks["OnDestroy"] = [this, &probe] { probe.StartSequence(Forever(&journal)); };
    engine.Frame(0.1);

    if (c.wholeScene)
      engine.LoadSceneImmediate("Empty");
    else
      engine.DestroyImmediate(host);
    engine.Frame(0.1);  // would resume a sequence of a freed component

    EXPECT_EQ(Lines(journal, "frame destroyed").size(), 1u);
  }
}

// The hook still calls through early after that object's components were destroyed, so the
// GameObject itself has to outlive them until the pass is over. Its lookups must then come back
// empty rather than hand out a freed component.
TEST_F(SceneLeavingTest, ALaterOnDestroyFindsNothingOnAnObjectAlreadyGoneAndFindsWhatIsStillToGo) {
  using TestSupport::SequenceHost;
  LoadScene([this](Scene& scene) {
    scene.CreateObject("Early").AddComponent<SequenceHost>();
    scene.CreateObject("Watcher").AddComponent<LifecycleProbe>(journal, "W");
    scene.CreateObject("Late").AddComponent<SequenceHost>();
  });
  GameObject* early = engine.ActiveScene().Find("Early");
  GameObject* late = engine.ActiveScene().Find("Late");
  // Each flag starts at the opposite of what is expected, so a hook that never ran fails the test.
  bool earlyFound = true, earlyInChildren = true, lateFound = false;
  engine.ActiveScene().Find("Watcher")->GetComponent<LifecycleProbe>()->hooks["OnDestroy"] = [&] {
    earlyFound = early->GetComponent<SequenceHost>() != nullptr;
    std::vector<SequenceHost*> hosts;
    early->GetComponentsInChildren(hosts, true);
    earlyInChildren = !hosts.empty();
    lateFound = late->GetComponent<SequenceHost>() != nullptr;
  };

  engine.LoadSceneImmediate("Empty");

  EXPECT_FALSE(earlyFound) << "the object before it in the scene's order was destroyed first";
  EXPECT_FALSE(earlyInChildren);
  EXPECT_TRUE(lateFound) << "the object after it had not been destroyed yet";
}

// Components with an Update and nothing else, and with a Start as well: in each case the first
// Update comes in the same frame, as a component is started before its first Update.
struct UpdateOnly : Component {
  // Update writes through this without a null check, so it must be set before the first frame that
  // updates the component.
  Journal* journal = nullptr;
  std::string tag;
  void Update() override { journal->push_back(tag + ":Update"); }
};

// Both components are added in the same call and must get their first Update in the same frame.
// One added during a frame's start or update pass waits for the next frame, even if it has no
// Start to wait for.
TEST_F(SceneLeavingTest, AComponentWithoutAStartIsFirstUpdatedWhenOneWithAStartWouldBe) {
  enum class AddedIn { BeforeTheFrame, StartPass, UpdatePass };
  struct Case {
    const char* name;
    AddedIn when;
    int frameOfFirstUpdate;  // counted from 1, the frame of the addition
  };
  const Case cases[] = {
      {"before the frame", AddedIn::BeforeTheFrame, 1},
      {"during the start pass", AddedIn::StartPass, 2},
      {"during the update pass", AddedIn::UpdatePass, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    LoadScene([this](Scene& scene) { scene.CreateObject("Host").AddComponent<LifecycleProbe>(journal, "Host"); });
    GameObject& host = *engine.ActiveScene().Find("Host");
    bool added = false;
    auto addBoth = [this, &host, &added] {
      // The Update hook fires in every frame; without this guard each one would add another pair.
      if (added) return;
      added = true;
      auto& bare = host.AddComponent<UpdateOnly>();
      bare.journal = &journal;
      bare.tag = "bare";
      host.AddComponent<LifecycleProbe>(journal, "full");
    };
    if (c.when == AddedIn::BeforeTheFrame) {
      engine.Frame(0.1);  // the host has started: its own Start pass is behind it
      addBoth();
    } else {
      // No frame has run since the load, so the host's Start is still to come and falls in frame
      // 1, as does its first Update.
      host.GetComponent<LifecycleProbe>()->hooks[c.when == AddedIn::StartPass ? "Start" : "Update"] = addBoth;
    }
    for (int frame = 1; frame <= 3; ++frame) {
      journal.push_back("frame " + std::to_string(frame));
      engine.Frame(0.1);
    }
    // Gives the number of the last "frame N" marker before the first match, or -1 if the line
    // never came. With "frame 1", "Host:Update", "frame 2", "full:Update", asking for
    // "full:Update" gives 2. A sentinel's "frame destroyed" line would also pass the prefix check
    // and make stoi throw, so this test must not use one.
    auto frameOf = [this](const std::string& line) {
      int frame = 0;
      for (const auto& entry : journal) {
        if (entry.rfind("frame ", 0) == 0) frame = std::stoi(entry.substr(6));
        if (entry == line) return frame;
      }
      return -1;
    };
    EXPECT_EQ(frameOf("full:Update"), c.frameOfFirstUpdate);
    EXPECT_EQ(frameOf("bare:Update"), c.frameOfFirstUpdate);
  }
}

}  // namespace
