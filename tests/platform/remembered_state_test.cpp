// The engine remembers some answers between frames (an object's activity in the hierarchy, the
// components it holds, a component's type); these tests change the scene under those answers.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;
using TestSupport::Journal;
using TestSupport::LifecycleProbe;
using TestSupport::Lines;

class RememberedStateTest : public TestSupport::EngineTest {};

// Activity worked out from scratch: the object's own flag and every ancestor's.
bool WalkedActivity(const GameObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (!t->GetGameObject().ActiveSelf()) return false;
  // Destruction counts as inactivity whatever the flags say, which lets the same check serve
  // before and after the destroy.
  return !object.IsDestroyed();
}

TEST_F(RememberedStateTest, ActivityInTheHierarchyFollowsEveryFlagAndMove) {
  Scene& scene = engine.ActiveScene();
  // The map keeps its pointers through the destroy below, and they are read again afterwards, so
  // this test relies on destroyed objects staying readable.
  std::map<std::string, GameObject*> objects;
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) objects[name] = &scene.CreateObject(name);
  auto parent = [&](const char* child, const char* to) {
    objects[child]->GetTransform().SetParent(to ? &objects[to]->GetTransform() : nullptr);
  };
  auto active = [&](const char* name, bool value) { objects[name]->SetActive(value); };
  // A chain A > B > C, a second tree D > E, F alone; then flags and moves at every depth.
  const std::vector<std::function<void()>> steps = {
      [&] { parent("B", "A"); },     [&] { parent("C", "B"); },   [&] { parent("E", "D"); },
      [&] { active("A", false); },   [&] { active("C", false); }, [&] { active("A", true); },
      [&] { parent("B", "E"); },     [&] { active("D", false); }, [&] { active("C", true); },
      [&] { parent("C", "F"); },     [&] { parent("E", "C"); },   [&] { active("F", false); },
      [&] { parent("E", nullptr); }, [&] { active("D", true); },  [&] { parent("F", "B"); },
      [&] { active("F", true); },    [&] { active("B", false); }, [&] { parent("A", "C"); },
      [&] { active("B", true); },
  };
  // Every object is compared after every step, since one flag or move can change a whole subtree.
  // At index 7, for example, D is switched off while the chain is D > E > B > C, so E and B must
  // turn inactive although their own flags are still on.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i]();
    for (const auto& [name, object] : objects)
      EXPECT_EQ(object->ActiveInHierarchy(), WalkedActivity(*object)) << name << " after step " << i;
  }
  engine.DestroyImmediate(*objects["E"]);  // E carries B, F and their children with it
  for (const auto& [name, object] : objects)
    EXPECT_EQ(object->ActiveInHierarchy(), WalkedActivity(*object)) << name << " after the destroy";
  // The steps end with E > B > F > C > A and all flags on, so F can be inactive here for one
  // reason: it was destroyed along with E.
  EXPECT_FALSE(objects["F"]->ActiveInHierarchy());
}

TEST_F(RememberedStateTest, ActivityChangedInTheMiddleOfAPassTakesEffectAtOnce) {
  GameObject* holder = nullptr;
  GameObject* moved = nullptr;
  GameObject* closet = nullptr;
  GameObject* waiting = nullptr;
  bool armed = false;
  LoadScene([&](Scene& scene) {
    auto& first = scene.CreateObject("First").AddComponent<LifecycleProbe>(journal, "First");
    holder = &scene.CreateObject("Holder");
    scene.CreateObject("Held", &holder->GetTransform()).AddComponent<LifecycleProbe>(journal, "Held");
    moved = &scene.CreateObject("Moved");
    moved->AddComponent<LifecycleProbe>(journal, "Moved");
    closet = &scene.CreateObject("Closet");
    closet->SetActive(false);
    waiting = &scene.CreateObject("Waiting", &closet->GetTransform());
    waiting->AddComponent<LifecycleProbe>(journal, "Waiting");
    // First was created before the others, so its Update runs while theirs are still to come in
    // the same pass. The probe writes its journal line before it runs the hook, which is why
    // First:Update stands ahead of the changes it causes.
    first.hooks["Update"] = [&] {
      // Taking the flag and clearing it in one go makes the changes happen once; the frame run
      // afterwards must not repeat the moves.
      if (!std::exchange(armed, false)) return;
      holder->SetActive(false);                                  // its child goes quiet in this pass
      moved->GetTransform().SetParent(&closet->GetTransform());  // so does an object moved into the dark
      waiting->GetTransform().SetParent(nullptr);                // out of the dark: it wakes, and starts next frame
    };
  });
  // This frame lets First, Held and Moved start normally. Waiting stays silent, as its parent is
  // inactive.
  Frames(1);
  armed = true;
  journal.clear();

  Frames(1);
  // Held and Moved get neither Update nor LateUpdate, although both were active when the pass
  // began. Waiting hears Awake and OnEnable inside the SetParent call, but Start and its per-frame
  // steps are left for the next frame.
  EXPECT_EQ(journal, (Journal{"First:Update", "Held:OnDisable", "Moved:OnDisable", "Waiting:Awake", "Waiting:OnEnable",
                              "First:LateUpdate"}));
  journal.clear();
  Frames(1);
  EXPECT_EQ(Lines(journal, "Waiting:"), (Journal{"Waiting:Start", "Waiting:Update", "Waiting:LateUpdate"}));
  EXPECT_TRUE(Lines(journal, "Held:").empty());
  EXPECT_TRUE(Lines(journal, "Moved:").empty());
}

TEST_F(RememberedStateTest, AComponentDisabledOrEnabledByAnEarlierOneInThePassIsAskedAgain) {
  LifecycleProbe* later = nullptr;
  LifecycleProbe* sleeper = nullptr;
  bool armed = false;
  LoadScene([&](Scene& scene) {
    auto& first = scene.CreateObject("First").AddComponent<LifecycleProbe>(journal, "First");
    later = &scene.CreateObject("Later").AddComponent<LifecycleProbe>(journal, "Later");
    sleeper = &scene.CreateObject("Sleeper").AddComponent<LifecycleProbe>(journal, "Sleeper");
    first.hooks["Update"] = [&] {
      // Unarmed, the hook does nothing, so the first frame starts all three probes before any of
      // them is switched.
      if (!armed) return;
      later->SetBehaviourEnabled(false);
      sleeper->SetBehaviourEnabled(true);
    };
  });
  Frames(1);
  // Sleeper is put to sleep after it has started. Had it been disabled before its first frame,
  // waking it would bring a Start line as well.
  sleeper->SetBehaviourEnabled(false);
  armed = true;
  journal.clear();

  Frames(1);
  // Later comes after First in the pass, so its turn had not come yet when it was disabled. A list
  // of enabled components fixed at the start of the pass would still run its Update.
  EXPECT_EQ(Lines(journal, "Later:"), (Journal{"Later:OnDisable"}));
  // Started in the first frame, so it runs in the pass that enabled it.
  EXPECT_EQ(Lines(journal, "Sleeper:"), (Journal{"Sleeper:OnEnable", "Sleeper:Update", "Sleeper:LateUpdate"}));
}

TEST_F(RememberedStateTest, ComponentsAddedOrEnabledAfterTheirObjectStartedStillStart) {
  GameObject& object = engine.ActiveScene().CreateObject("Object");
  object.AddComponent<LifecycleProbe>(journal, "First");
  auto& late = object.AddComponent<LifecycleProbe>(journal, "Late");
  // Adding the component has already brought Awake and OnEnable, but no frame has run, so Start is
  // still owed. The object then runs three frames without it, and that debt must survive them.
  late.SetBehaviourEnabled(false);
  Frames(2);
  object.AddComponent<LifecycleProbe>(journal, "Added");
  Frames(1);
  late.SetBehaviourEnabled(true);
  Frames(1);

  // Awake and OnEnable come from AddComponent itself. The third frame brings Start and the first
  // pair of steps, and the fourth brings the second pair without another Start.
  EXPECT_EQ(Lines(journal, "Added:"), (Journal{"Added:Awake", "Added:OnEnable", "Added:Start", "Added:Update",
                                               "Added:LateUpdate", "Added:Update", "Added:LateUpdate"}));
  // Start comes once, in the frame after the second OnEnable, and not when the first one was
  // heard.
  EXPECT_EQ(Lines(journal, "Late:"), (Journal{"Late:Awake", "Late:OnEnable", "Late:OnDisable", "Late:OnEnable",
                                              "Late:Start", "Late:Update", "Late:LateUpdate"}));
}

// Only one of the two per-frame steps is its own; the other is the empty one.
struct LateOnly : Component {
  Journal* journal = nullptr;
  void LateUpdate() override { journal->push_back("Late"); }
};
// Its base has a working LateUpdate, which is overridden here with an empty body. The engine may
// learn to skip that empty step, but must not carry the finding over to LateOnly or to this type's
// own Update.
struct UpdateOnly : LateOnly {
  void Update() override { journal->push_back("Update"); }
  void LateUpdate() override {}
};

TEST_F(RememberedStateTest, AnEmptyStepOfAComponentLeavesItsOtherStepsRunning) {
  // The pointer has to be set before a frame runs, because both steps use it without a null check.
  engine.ActiveScene().CreateObject("A").AddComponent<LateOnly>().journal = &journal;
  engine.ActiveScene().CreateObject("B").AddComponent<UpdateOnly>().journal = &journal;
  Frames(3);
  // A was created first, yet Update is written before Late in each frame: the Update pass goes
  // over all objects before the LateUpdate pass begins.
  EXPECT_EQ(journal, (Journal{"Update", "Late", "Update", "Late", "Update", "Late"}));
}

struct Marker : Component {};

TEST_F(RememberedStateTest, GetComponentSeesComponentsAddedLaterAndForgetsDestroyedOnes) {
  GameObject& object = engine.ActiveScene().CreateObject("Object");
  // Asking before a marker exists gives the object a miss to remember, and the AddComponent below
  // has to undo it.
  EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
  Marker& first = object.AddComponent<Marker>();
  EXPECT_EQ(object.GetComponent<Marker>(), &first);
  auto& probe = object.AddComponent<LifecycleProbe>(journal, "P");
  Marker& second = object.AddComponent<Marker>();
  EXPECT_EQ(object.GetComponent<Marker>(), &first) << "the first of a type is the answer";
  // A question for the base type matches components of any class, so the answer is the one added
  // first.
  EXPECT_EQ(object.GetComponent<Component>(), &first);

  // Components go one by one: while the probe hears OnDestroy the first marker has gone already.
  Marker* seenWhileGoing = nullptr;
  // The probe sits between the two markers. When its OnDestroy asks, the first marker is gone and
  // the second still stands, so the remembered answer must move from one to the other midway
  // through the destroy.
  probe.hooks["OnDestroy"] = [&] { seenWhileGoing = object.GetComponent<Marker>(); };
  engine.DestroyImmediate(object);
  EXPECT_EQ(seenWhileGoing, &second);
  EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(object.GetComponent<LifecycleProbe>(), nullptr);
}

TEST_F(RememberedStateTest, AComponentAnswersEveryTypeQuestionRightInAnyOrder) {
  GameObject& object = engine.ActiveScene().CreateObject("Canvas");
  Canvas& canvasItself = object.AddComponent<Canvas>();
  Image& imageItself = engine.ActiveScene().CreateObject("Image", &object.GetTransform()).AddComponent<Image>();
  const Component& canvas = canvasItself;
  const Component& image = imageItself;
  // The second round repeats the questions when their answers may already be remembered. Hits and
  // misses are mixed, so an answer kept for one type and given for another would show.
  for (int round = 0; round < 2; ++round) {
    // An interface base may lie at another address inside the object than the component does, so
    // As has to return the adjusted pointer. The cast on the right lets the language work out the
    // expected one.
    EXPECT_EQ(canvas.As<const IDrawable>(), static_cast<const IDrawable*>(&canvasItself));
    EXPECT_EQ(canvas.As<const Graphic>(), nullptr);
    EXPECT_EQ(canvas.As<Canvas>(), &canvasItself);
    EXPECT_EQ(canvas.As<const Component>(), &canvas);
    EXPECT_EQ(image.As<const IDrawable>(), nullptr);
    EXPECT_EQ(image.As<const Graphic>(), static_cast<const Graphic*>(&imageItself));
    EXPECT_EQ(image.As<RectMask>(), nullptr);
    EXPECT_EQ(image.As<Text>(), nullptr) << "a sibling class is not the image";
  }
}

TEST_F(RememberedStateTest, TheDrawListPutsTheBackdropThenTheWorldThenTheInterface) {
  SpritePtr sprite = std::make_shared<Sprite>(Sprite{"cell"});
  auto canvasWith = [&](const std::string& name, bool behindWorld, int order) {
    GameObject& object = engine.ActiveScene().CreateObject(name);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.behindWorld = behindWorld;
    canvas.sortingOrder = order;
    GameObject& picture = engine.ActiveScene().CreateObject(name + "Picture", &object.GetTransform());
    picture.AddComponent<RectTransform>();
    picture.AddComponent<Image>(sprite, Color{});
  };
  // The numbers are chosen to mislead: sorted by order alone the items would come Early, Front,
  // Back, Late. The layer has to be compared first, and the order decides just between Early and
  // Late, which share a layer.
  canvasWith("Front", false, -50);
  engine.ActiveScene().CreateObject("Late").AddComponent<SpriteRenderer>(sprite, 500);
  canvasWith("Back", true, 200);
  engine.ActiveScene().CreateObject("Early").AddComponent<SpriteRenderer>(sprite, -500);

  DrawList list = BuildDrawList(engine);

  std::vector<std::string> names;
  for (const DrawItem& item : list.items) names.push_back(item.objectName);
  EXPECT_EQ(names, (std::vector<std::string>{"BackPicture", "Early", "Late", "FrontPicture"}));
}

TEST_F(RememberedStateTest, BoxesMovedBetweenDrawsAreDrawnAndHitWhereTheyNowAre) {
  // The screen has the size of the canvas's reference resolution, so one canvas unit is one pixel
  // and the expected corners need no scaling.
  engine.SetScreenSize(1080, 1920);
  GameObject& root = engine.ActiveScene().CreateObject("Canvas");
  root.AddComponent<Canvas>().referenceResolution = {1080, 1920};
  GameObject& panel = engine.ActiveScene().CreateObject("Panel", &root.GetTransform());
  auto& panelBox = panel.AddComponent<RectTransform>();
  panelBox.sizeDelta = {400, 400};
  GameObject& picture = engine.ActiveScene().CreateObject("Picture", &panel.GetTransform());
  picture.AddComponent<RectTransform>().sizeDelta = {100, 100};
  picture.AddComponent<Image>(std::make_shared<Sprite>(Sprite{"cell"}), Color{});
  const Vector2 centre(540, 960);

  // The picture is 100 wide and centred at (540, 960), so its first corner is (490, 910). This
  // draw also gives the engine boxes to remember before the panel moves.
  EXPECT_EQ(BuildDrawList(engine).FindByObject("Picture")->corners[0], centre - Vector2(50));
  EXPECT_EQ(engine.Pointer().HitTest(centre), &picture);

  // Just the parent's box is changed; the picture has to follow through it. Its centre becomes
  // (740, 660) and its first corner (690, 610), which is the old centre plus (150, -350).
  panelBox.anchoredPosition = {200, -300};
  EXPECT_EQ(BuildDrawList(engine).FindByObject("Picture")->corners[0], centre + Vector2(150, -350));
  // The picture now covers x from 690 to 790 and y from 610 to 710, so nothing is left to hit at
  // the old centre.
  EXPECT_EQ(engine.Pointer().HitTest(centre), nullptr);
  EXPECT_EQ(engine.Pointer().HitTest(centre + Vector2(200, -300)), &picture);
}

}  // namespace

namespace {
// The main camera worked out from scratch: the first object of the active scene, then of the
// kept one, that is alive and active and whose first camera is marked main and switched on.
Camera* SearchedMainCamera(Engine& engine) {
  for (Scene* scene : {&engine.ActiveScene(), &engine.KeptScene()})
    for (const auto& object : scene->Objects()) {
      if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
      Camera* camera = object->GetComponent<Camera>();
      if (camera && camera->IsMain() && camera->BehaviourEnabled()) return camera;
    }
  return nullptr;
}
}  // namespace

TEST_F(RememberedStateTest, TheMainCameraFollowsEveryChangeUnderIt) {
  Scene& scene = engine.ActiveScene();
  GameObject& rig = scene.CreateObject("Rig");
  Camera& first = scene.CreateObject("First", &rig.GetTransform()).AddComponent<Camera>();
  GameObject& secondObject = scene.CreateObject("Second");
  Camera* second = nullptr;
  GameObject* third = nullptr;
  // The lambdas capture by reference, and some steps use pointers that earlier ones fill in, as
  // when the third object gets its camera. The order of the list therefore matters. A new camera
  // counts as main from the start, so making one can change the answer without a SetMain call.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"second made", [&] { second = &secondObject.AddComponent<Camera>(); }},
      {"first not main", [&] { first.SetMain(false); }},
      {"first main again", [&] { first.SetMain(true); }},
      {"first switched off", [&] { first.SetBehaviourEnabled(false); }},
      {"first switched on", [&] { first.SetBehaviourEnabled(true); }},
      {"rig off", [&] { rig.SetActive(false); }},
      {"first moved out of the rig", [&] { first.GetTransform().SetParent(nullptr); }},
      {"first back under the rig", [&] { first.GetTransform().SetParent(&rig.GetTransform()); }},
      {"second kept", [&] { engine.DontDestroyOnLoad(secondObject); }},
      {"third made", [&] { third = &scene.CreateObject("Third"); }},
      {"third gets a camera", [&] { third->AddComponent<Camera>(); }},
      {"third destroyed", [&] { engine.DestroyImmediate(*third); }},
      {"rig on", [&] { rig.SetActive(true); }},
      {"rig destroyed", [&] { engine.DestroyImmediate(rig); }},
      {"second off", [&] { secondObject.SetActive(false); }},
  };
  EXPECT_EQ(Camera::Main(engine), &first);
  for (const auto& [what, step] : steps) {
    step();
    EXPECT_EQ(Camera::Main(engine), SearchedMainCamera(engine)) << "after: " << what;
  }
  // First went with the rig and the third object was destroyed before it, so the one camera left
  // is the second, and its object is inactive.
  EXPECT_EQ(Camera::Main(engine), nullptr);
  (void)second;
}

// An object's place in a scene matters: searches and passes go in that order.
TEST_F(RememberedStateTest, ObjectsLeavingASceneKeepTheOthersInCreationOrder) {
  Scene& scene = engine.ActiveScene();
  std::map<std::string, GameObject*> made;
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"}) made[name] = &scene.CreateObject(name);
  made["D"]->GetTransform().SetParent(&made["B"]->GetTransform());
  made["G"]->GetTransform().SetParent(&made["D"]->GetTransform());
  made["F"]->GetTransform().SetParent(&made["C"]->GetTransform());
  auto names = [](const Scene& s) {
    std::vector<std::string> out;
    for (const auto& object : s.Objects()) out.push_back(object->Name());
    return out;
  };
  engine.DestroyImmediate(*made["B"]);  // with D and G
  // F stays behind E although it now hangs under C: a new parent in the same scene does not change
  // an object's place in the list.
  EXPECT_EQ(names(scene), (std::vector<std::string>{"A", "C", "E", "F", "H"}));
  engine.DontDestroyOnLoad(*made["F"]);  // its root C goes with it
  EXPECT_EQ(names(scene), (std::vector<std::string>{"A", "E", "H"}));
  EXPECT_EQ(names(engine.KeptScene()), (std::vector<std::string>{"C", "F"}));
  made["E"]->GetTransform().SetParent(&made["C"]->GetTransform());  // moves into the kept scene
  EXPECT_EQ(names(scene), (std::vector<std::string>{"A", "H"}));
  // E was created before F but comes last here, because an object entering another scene is put
  // behind those already in it.
  EXPECT_EQ(names(engine.KeptScene()), (std::vector<std::string>{"C", "F", "E"}));
}
