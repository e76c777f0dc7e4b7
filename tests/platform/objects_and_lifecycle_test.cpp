/*
 * Pins down when objects and components are woken, started, updated, disabled and destroyed while
 * scenes load, parents change and frames run. LifecycleProbe components write "tag:Hook" lines
 * into the fixture's journal, and their hooks map lets a test run its own code inside a callback,
 * after that line is written. Many tests clear the journal once the setup is done, then act
 * through the engine and compare the lines that follow. Objects made in the active scene wake at
 * once if they are active, while those made in a LoadScene builder wake after it returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/template.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;
using TestSupport::Journal;
using TestSupport::LifecycleProbe;
using TestSupport::Lines;

class ObjectsTest : public TestSupport::EngineTest {};

TEST_F(ObjectsTest, AnObjectHasANameAnOwnActiveFlagATransformAndComponents) {
  GameObject& parent = engine.ActiveScene().CreateObject("Parent");
  GameObject& child = engine.ActiveScene().CreateObject("Child", &parent.GetTransform());
  auto& probe = child.AddComponent<LifecycleProbe>(journal, "child");

  EXPECT_EQ(child.Name(), "Child");
  EXPECT_EQ(child.GetTransform().Parent(), &parent.GetTransform());
  EXPECT_EQ(&child.GetTransform().GetGameObject(), &child);
  EXPECT_EQ(child.GetComponent<LifecycleProbe>(), &probe);
  EXPECT_EQ(parent.GetComponentInChildren<LifecycleProbe>(), &probe);

  parent.SetActive(false);
  EXPECT_TRUE(child.ActiveSelf());  // its own flag is untouched
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The search passes over inactive objects unless told otherwise, and the child counts as
  // inactive here through its parent alone.
  EXPECT_EQ(parent.GetComponentInChildren<LifecycleProbe>(), nullptr);
  EXPECT_EQ(parent.GetComponentInChildren<LifecycleProbe>(true), &probe);
}

TEST_F(ObjectsTest, SceneLoadBuildsEverythingThenAwakensActiveObjectsInCreationOrder) {
  // Stays -1 if the Awake hook never runs, so a missing call can't pass for an empty scene.
  int objectsSeenByFirstAwake = -1;
  LoadScene([&](Scene& scene) {
    GameObject& a = scene.CreateObject("A");
    auto& first = a.AddComponent<LifecycleProbe>(journal, "A1");
    first.hooks["Awake"] = [&] { objectsSeenByFirstAwake = static_cast<int>(engine.ActiveScene().Objects().size()); };
    a.AddComponent<LifecycleProbe>(journal, "A2");
    GameObject& b = scene.CreateObject("B");
    b.AddComponent<LifecycleProbe>(journal, "B");
    // Switching B off after its component was added still keeps it asleep, because waking waits
    // until the builder is done. C has its own flag on but sleeps with its parent B.
    b.SetActive(false);
    GameObject& c = scene.CreateObject("C", &b.GetTransform());
    c.AddComponent<LifecycleProbe>(journal, "C");
    scene.CreateObject("D").AddComponent<LifecycleProbe>(journal, "D");
    EXPECT_TRUE(journal.empty()) << "nothing wakes while the scene is being built";
  });

  EXPECT_EQ(objectsSeenByFirstAwake, 4);
  // Each component gets its Awake and OnEnable as a pair before the next one wakes; the Awakes are
  // not gathered up front.
  EXPECT_EQ(journal, (Journal{"A1:Awake", "A1:OnEnable", "A2:Awake", "A2:OnEnable", "D:Awake", "D:OnEnable"}));
}

TEST_F(ObjectsTest, AFrameRunsItsStepsInOrder) {
  GameObject* doomed = nullptr;
  LoadScene([&](Scene& scene) {
    GameObject& object = scene.CreateObject("Runner");
    auto& probe = object.AddComponent<LifecycleProbe>(journal, "R");
    probe.hooks["Start"] = [&journal = journal, &probe] {
      // The journal comes in as a parameter because parameters are copied into the coroutine
      // frame. A capture would live in the lambda object, a temporary that is gone long before the
      // sequence resumes.
      probe.StartSequence([](Journal* j) -> Sequence {
        for (;;) {
          co_await NextFrame();
          j->push_back("R:Sequence");
        }
      }(&journal));
    };
    doomed = &scene.CreateObject("Doomed");
    doomed->AddComponent<LifecycleProbe>(journal, "X");
  });
  engine.RegisterScene("Next",
                       [&](Scene& scene) { scene.CreateObject("N").AddComponent<LifecycleProbe>(journal, "N"); });
  GameObject* runner = engine.ActiveScene().Find("Runner");
  // Answers with the runner for any point, so the press needs neither a camera nor a collider. The
  // first argument names the owner of the raycaster.
  engine.Pointer().AddRaycaster(this, [runner](Vector2) { return runner; });
  struct DownRecorder : Component, IPointerDownHandler {
    Journal* journal = nullptr;
    void OnPointerDown(PointerEventData&) override { journal->push_back("R:PointerDown"); }
  };
  // The recorder is built without arguments, so its journal must be set before the first press
  // arrives.
  runner->AddComponent<DownRecorder>().journal = &journal;
  // Gets Start out of the way and the sequence going, so that the next frame shows only the steps
  // that repeat.
  engine.Frame(0.1);
  journal.clear();

  engine.Pointer().Queue({PointerAction::Down, 0, {1, 1}});
  // Both requests are made in the middle of the frame, yet the runner still gets its sequence step
  // and LateUpdate: each request waits for the end of the frame.
  runner->GetComponent<LifecycleProbe>()->hooks["Update"] = [&] {
    engine.Destroy(*doomed);
    engine.LoadScene("Next");
  };
  engine.Frame(0.1);

  EXPECT_EQ(Lines(journal, "R:"),
            (Journal{"R:PointerDown", "R:Update", "R:Sequence", "R:LateUpdate", "R:OnDisable", "R:OnDestroy"}));
  // The deferred destroy runs before the requested load tears the scene down and builds the next.
  ASSERT_GE(journal.size(), 6u);
  // The six lines are two each for X, R and N. The middle pair, R:OnDisable and R:OnDestroy, is
  // already covered by the check on the R lines above.
  Journal tail(journal.end() - 6, journal.end());
  EXPECT_EQ(Journal(tail.begin(), tail.begin() + 2), (Journal{"X:OnDisable", "X:OnDestroy"}));
  EXPECT_EQ(Journal(tail.end() - 2, tail.end()), (Journal{"N:Awake", "N:OnEnable"}));
  EXPECT_EQ(engine.ActiveScene().Name(), "Next");
}

TEST_F(ObjectsTest, StartRunsOnceBeforeTheFirstUpdate) {
  LoadScene([&](Scene& scene) { scene.CreateObject("A").AddComponent<LifecycleProbe>(journal, "A"); });
  // Loading has already sent Awake and OnEnable; Start waits for the first of these frames.
  Frames(3);
  EXPECT_EQ(Lines(journal, "A:"), (Journal{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate", "A:Update",
                                           "A:LateUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(ObjectsTest, DestroyWaitsForTheEndOfTheFrame) {
  LoadScene([&](Scene& scene) {
    GameObject& victim = scene.CreateObject("Victim");
    victim.AddComponent<LifecycleProbe>(journal, "V");
    scene.CreateObject("Child", &victim.GetTransform()).AddComponent<LifecycleProbe>(journal, "C");
    auto& killer = scene.CreateObject("Killer").AddComponent<LifecycleProbe>(journal, "K");
    killer.hooks["Update"] = [&] {
      if (GameObject* v = engine.ActiveScene().Find("Victim")) engine.Destroy(*v);
    };
  });
  GameObject* victim = engine.ActiveScene().Find("Victim");
  // Asked for here and again from the killer's Update in the frame below. The two requests for one
  // object must still end in a single OnDestroy.
  engine.Destroy(*victim);
  EXPECT_FALSE(victim->IsDestroyed());
  EXPECT_NE(engine.ActiveScene().Find("Victim"), nullptr);
  journal.clear();

  engine.Frame(0.1);

  // A doomed object takes part in the whole frame, its overdue Start included, before it goes.
  EXPECT_EQ(Lines(journal, "V:"), (Journal{"V:Start", "V:Update", "V:LateUpdate", "V:OnDisable", "V:OnDestroy"}));
  EXPECT_EQ(Lines(journal, "C:").back(), "C:OnDestroy") << "children go with their parent";
  EXPECT_EQ(engine.ActiveScene().Find("Victim"), nullptr);
  EXPECT_EQ(engine.ActiveScene().Find("Child"), nullptr);
  // The killer is the one object left.
  EXPECT_EQ(engine.ActiveScene().Objects().size(), 1u);
}

TEST_F(ObjectsTest, DestroyImmediateTakesEffectAtOnce) {
  GameObject& parent = engine.ActiveScene().CreateObject("Parent");
  parent.AddComponent<LifecycleProbe>(journal, "P");
  engine.ActiveScene().CreateObject("Child", &parent.GetTransform()).AddComponent<LifecycleProbe>(journal, "C");
  journal.clear();

  engine.DestroyImmediate(parent);

  // The whole tree is disabled before any of it is destroyed, parent before child in both rounds.
  // An OnDisable can therefore still count on the rest of the tree.
  EXPECT_EQ(journal, (Journal{"P:OnDisable", "C:OnDisable", "P:OnDestroy", "C:OnDestroy"}));
  EXPECT_EQ(engine.ActiveScene().Find("Parent"), nullptr);
  EXPECT_EQ(engine.ActiveScene().Find("Child"), nullptr);
  EXPECT_TRUE(engine.ActiveScene().Objects().empty());
  engine.Frame(0.1);
  EXPECT_EQ(journal.size(), 4u) << "nothing runs for a destroyed object";
}

// Only a build without AddressSanitizer shows the fault: its quarantine keeps freed memory from reuse.
TEST_F(ObjectsTest, APendingDestroyNeverHitsAnObjectMadeLaterAtTheSameAddress) {
  // Several new objects rather than one, since it is up to the allocator which of them, if any,
  // lands on the freed address.
  engine.RegisterScene("Other", [&](Scene& scene) {
    for (int i = 0; i < 8; ++i) scene.CreateObject("New").AddComponent<LifecycleProbe>(journal, "N");
  });
  LoadScene([&](Scene& scene) { scene.CreateObject("Old"); });
  // The request is still pending when the scene goes, because no frame runs between this line and
  // the immediate load.
  engine.Destroy(*engine.ActiveScene().Find("Old"));
  engine.LoadSceneImmediate("Other");  // the old object goes with its scene; its memory is free for reuse

  engine.Frame(0.1);

  // All eight must outlive the frame that works off the old request; one missing would mean that
  // the request was matched by address alone.
  EXPECT_EQ(engine.ActiveScene().Objects().size(), 8u);
  EXPECT_EQ(Lines(journal, "N:OnDestroy").size(), 0u);
}

TEST_F(ObjectsTest, DeactivatingSendsOnDisableAndStopsSequencesReactivatingOnlyReenables) {
  GameObject& parent = engine.ActiveScene().CreateObject("Parent");
  auto& probe = parent.AddComponent<LifecycleProbe>(journal, "P");
  auto& off = parent.AddComponent<LifecycleProbe>(journal, "Off");
  // Disabled by its own flag, so switching the object off and on below must write nothing for it.
  off.SetBehaviourEnabled(false);
  engine.ActiveScene().CreateObject("Child", &parent.GetTransform()).AddComponent<LifecycleProbe>(journal, "C");
  probe.StartSequence([](Journal* j) -> Sequence {
    // Lives in the coroutine frame across the wait. Its "frame destroyed" line proves that the
    // sequence was torn down and not merely paused.
    TestSupport::FrameSentinel sentinel{j};
    co_await Wait(100);
    j->push_back("sequence finished");
  }(&journal));
  journal.clear();

  parent.SetActive(false);
  // The order between the OnDisable calls and the end of the sequence is left open here; only the
  // set of lines counts.
  EXPECT_THAT(journal, testing::UnorderedElementsAre("P:OnDisable", "C:OnDisable", "frame destroyed"));
  EXPECT_EQ(probe.RunningSequenceCount(), 0);
  Frames(2);

  journal.clear();
  parent.SetActive(true);
  // An exact match: no second Awake, nothing for the component that is off, and no sequence coming
  // back to life.
  EXPECT_EQ(journal, (Journal{"P:OnEnable", "C:OnEnable"}));
}

TEST_F(ObjectsTest, InactiveObjectsAwakeWhenFirstActivated) {
  LoadScene([&](Scene& scene) {
    GameObject& hidden = scene.CreateObject("Hidden");
    // Off before it gets a component, so adding one doesn't wake it.
    hidden.SetActive(false);
    hidden.AddComponent<LifecycleProbe>(journal, "H");
    scene.CreateObject("Child", &hidden.GetTransform()).AddComponent<LifecycleProbe>(journal, "C");
  });
  Frames(2);
  EXPECT_TRUE(journal.empty());

  engine.ActiveScene().Find("Hidden")->SetActive(true);
  // Activation wakes the tree inside the SetActive call, parent first, without waiting for a
  // frame.
  EXPECT_EQ(journal, (Journal{"H:Awake", "H:OnEnable", "C:Awake", "C:OnEnable"}));
  engine.Frame(0.1);
  // Index 4 is the line right after the four written by the activation; Start needed the frame.
  EXPECT_EQ(journal[4], "H:Start");
}

TEST_F(ObjectsTest, ReparentingChangesActivityLikeSetActive) {
  GameObject& hiddenRoot = engine.ActiveScene().CreateObject("HiddenRoot");
  hiddenRoot.SetActive(false);
  GameObject& liveRoot = engine.ActiveScene().CreateObject("LiveRoot");
  GameObject& moved = engine.ActiveScene().CreateObject("Moved", &hiddenRoot.GetTransform());
  moved.AddComponent<LifecycleProbe>(journal, "M");
  EXPECT_TRUE(journal.empty());

  moved.GetTransform().SetParent(&liveRoot.GetTransform());
  // Asserted because the checks below count on from these two lines; the journal is not cleared in
  // between.
  ASSERT_EQ(journal, (Journal{"M:Awake", "M:OnEnable"}));

  GameObject& otherLiveRoot = engine.ActiveScene().CreateObject("OtherLiveRoot");
  moved.GetTransform().SetParent(&otherLiveRoot.GetTransform());
  EXPECT_EQ(journal.size(), 2u) << "active to active is no change";

  // Going back under the hidden root disables the object but doesn't destroy it.
  moved.GetTransform().SetParent(&hiddenRoot.GetTransform());
  EXPECT_EQ(journal, (Journal{"M:Awake", "M:OnEnable", "M:OnDisable"}));
}

TEST_F(ObjectsTest, KeptObjectsSurviveASceneLoad) {
  engine.RegisterScene("Second", [&](Scene& scene) { scene.CreateObject("Fresh"); });
  LoadScene([&](Scene& scene) {
    GameObject& keeper = scene.CreateObject("Keeper");
    keeper.AddComponent<LifecycleProbe>(journal, "K");
    scene.CreateObject("KeeperChild", &keeper.GetTransform()).AddComponent<LifecycleProbe>(journal, "KC");
    scene.CreateObject("Gone").AddComponent<LifecycleProbe>(journal, "G");
  });
  GameObject* keeper = engine.ActiveScene().Find("Keeper");
  // Moves the object with its children into the kept scene, where the load below doesn't reach
  // them.
  engine.DontDestroyOnLoad(*keeper);
  EXPECT_EQ(&keeper->GetScene(), &engine.KeptScene());

  engine.LoadScene("Second");
  engine.Frame(0.1);

  EXPECT_EQ(engine.ActiveScene().Name(), "Second");
  EXPECT_NE(engine.ActiveScene().Find("Fresh"), nullptr);
  EXPECT_EQ(engine.ActiveScene().Find("Gone"), nullptr);
  EXPECT_EQ(Lines(journal, "G:OnDestroy").size(), 1u);
  // The same address as before the load: the object itself was moved, not copied.
  EXPECT_EQ(engine.KeptScene().Find("Keeper"), keeper);
  EXPECT_NE(engine.KeptScene().Find("KeeperChild"), nullptr);
  EXPECT_EQ(Lines(journal, "K:OnDestroy").size() + Lines(journal, "KC:OnDestroy").size(), 0u);
}

TEST_F(ObjectsTest, TheLastSceneRequestOfAFrameWins) {
  engine.RegisterScene("One", [](Scene& scene) { scene.CreateObject("FromOne"); });
  engine.RegisterScene("Two", [](Scene& scene) { scene.CreateObject("FromTwo"); });
  // The tests below look at the difference, so loads done by the fixture don't matter.
  const unsigned long loaded = engine.ScenesLoaded();
  engine.LoadScene("One");
  engine.LoadScene("Two");
  engine.Frame(0.1);
  EXPECT_EQ(engine.ActiveScene().Name(), "Two");
  EXPECT_EQ(engine.ActiveScene().Find("FromOne"), nullptr);
  EXPECT_EQ(engine.ScenesLoaded(), loaded + 1) << "one scene loaded at the end of the frame";
  engine.Frame(0.1);
  EXPECT_EQ(engine.ScenesLoaded(), loaded + 1) << "a frame without a request loads none";
  // An immediate load counts at once, with no frame in between.
  engine.LoadSceneImmediate("One");
  EXPECT_EQ(engine.ScenesLoaded(), loaded + 2);
}

TEST_F(ObjectsTest, FindObjectOfTypeSearchesTheActiveScene) {
  // Local to the test, so no other code can have added one and the first search must find nothing.
  struct Marker : Component {};
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
  LoadScene([](Scene& scene) {
    // Comes first in creation order and has a Marker, but is skipped for being inactive; the
    // search must go on to "Marked".
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    scene.CreateObject("Plain");
    scene.CreateObject("Marked").AddComponent<Marker>();
  });
  Marker* found = engine.FindObjectOfType<Marker>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetGameObject().Name(), "Marked");

  engine.RegisterScene("Empty", [](Scene&) {});
  engine.LoadSceneImmediate("Empty");
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
}

TEST_F(ObjectsTest, InstantiateBuildsAFreshTreeParentsItThenAwakensIt) {
  Template tmpl{
      "Piece", [this](GameObject& root) {
        root.GetTransform().SetLocalPosition({1, 2, 0});
        auto& probe = root.AddComponent<LifecycleProbe>(journal, "Root");
        GameObject* self = &root;
        // Notes what the root sees while it wakes. The lines "parent=Board" and "children=1" show
        // that the tree was fully built and attached before the first Awake.
        probe.hooks["Awake"] = [this, self] {
          Transform* parent = self->GetTransform().Parent();
          journal.push_back(std::string("parent=") + (parent ? parent->GetGameObject().Name() : "none"));
          journal.push_back("children=" + std::to_string(self->GetTransform().ChildCount()));
        };
        root.GetScene().CreateObject("Cell", &root.GetTransform()).AddComponent<LifecycleProbe>(journal, "Cell");
      }};
  engine.GetResources().RegisterTemplate("Prefabs/Piece", tmpl);
  GameObject& board = engine.ActiveScene().CreateObject("Board");
  board.GetTransform().SetPosition({10, 0, 0});

  GameObject& first = engine.Instantiate(*engine.GetResources().LoadTemplate("Prefabs/Piece"), &board.GetTransform());

  EXPECT_EQ(journal,
            (Journal{"Root:Awake", "parent=Board", "children=1", "Root:OnEnable", "Cell:Awake", "Cell:OnEnable"}));
  EXPECT_EQ(first.GetTransform().LocalPosition(), Vector3(1, 2, 0)) << "the template's local placement is kept";
  // The board stands at (10, 0, 0) and the piece keeps (1, 2, 0) relative to it, which gives (11,
  // 2, 0) in the world.
  EXPECT_EQ(first.GetTransform().Position(), Vector3(11, 2, 0));

  // The builder runs again for each instance, so the second piece has a cell of its own. Without a
  // parent argument it becomes a root and the board keeps its one child.
  GameObject& second = engine.Instantiate(tmpl);
  EXPECT_NE(&second, &first);
  EXPECT_NE(second.GetTransform().GetChild(0), first.GetTransform().GetChild(0));
  EXPECT_EQ(second.GetTransform().Parent(), nullptr);
  EXPECT_EQ(board.GetTransform().ChildCount(), 1);
}

TEST_F(ObjectsTest, InstantiateUnderAnInactiveParentWaitsForActivation) {
  Template tmpl{"Piece", [this](GameObject& root) { root.AddComponent<LifecycleProbe>(journal, "P"); }};
  GameObject& shelf = engine.ActiveScene().CreateObject("Shelf");
  shelf.SetActive(false);
  // The new tree takes on the activity of its parent, so the template's components sleep until the
  // shelf is switched on.
  engine.Instantiate(tmpl, &shelf.GetTransform());
  EXPECT_TRUE(journal.empty());
  shelf.SetActive(true);
  EXPECT_EQ(journal, (Journal{"P:Awake", "P:OnEnable"}));
}

TEST_F(ObjectsTest, LoadingASceneDestroysTheOldOnesObjects) {
  LoadScene([&](Scene& scene) {
    GameObject& root = scene.CreateObject("Root");
    root.AddComponent<LifecycleProbe>(journal, "R");
    scene.CreateObject("Child", &root.GetTransform()).AddComponent<LifecycleProbe>(journal, "C");
  });
  LoadScene([](Scene&) {}, "Blank");
  // Once each, though the child could be reached both through the scene and through its parent.
  EXPECT_EQ(Lines(journal, "R:OnDestroy").size(), 1u);
  EXPECT_EQ(Lines(journal, "C:OnDestroy").size(), 1u);
  EXPECT_TRUE(engine.ActiveScene().Objects().empty());
}

}  // namespace
