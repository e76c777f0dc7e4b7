/*
 * Drives pointer input from the headless runner through the engine's pointer system and checks
 * which object receives which events. Down, MoveBy and Up each send one event and then step the
 * runner, and PointerRecorder writes what arrives to the shared journal and keeps the data of the
 * latest event. A press is offered to the registered raycasters by priority, then to the colliders
 * seen by the camera, and last to the near-miss raycasters. Tests that need several events within
 * one frame call the runner themselves.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/headless_runner.h"
#include "platform/camera.h"
#include "platform/composite_collider_2d.h"
#include "platform/pointer_handlers.h"
#include "platform/sprite_renderer.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;
using TestSupport::Journal;

// Writes "tag:Event" for every pointer event it receives.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  // The journal is held by reference and must outlive the component. Inside the initialisers the
  // bare names mean the parameters, not the members.
  PointerRecorder(Journal& journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
  void OnPointerDown(PointerEventData& d) override { Record("Down", d); }
  void OnPointerUp(PointerEventData& d) override { Record("Up", d); }
  void OnPointerClick(PointerEventData& d) override { Record("Click", d); }
  void OnBeginDrag(PointerEventData& d) override { Record("BeginDrag", d); }
  void OnDrag(PointerEventData& d) override { Record("Drag", d); }
  void OnEndDrag(PointerEventData& d) override { Record("EndDrag", d); }
  // A copy of the data of the latest event of whatever kind: after a click it holds what Click
  // received, not Down.
  PointerEventData last;

 private:
  void Record(const char* what, const PointerEventData& d) {
    journal.push_back(tag + ":" + what);
    last = d;
  }
  Journal& journal;
  std::string tag;
};

// 200 x 200 pixels over 20 x 20 units: ten pixels a unit, the world origin at pixel (100, 100).
class PointerTest : public TestSupport::EngineTest {
 protected:
  // The size is half the height of the view, so 10 gives the 20 units. A test that loads another
  // scene has to call this again, since the camera goes with the old scene.
  void SetUp() override {
    engine.SetScreenSize(200, 200);
    engine.ActiveScene().CreateObject("Camera").AddComponent<Camera>().SetOrthographicSize(10);
  }
  // A unit square the pointer can hit, centred on the world point.
  GameObject& Hittable(const std::string& name, Vector2 at, Transform* parent = nullptr) {
    GameObject& object = engine.ActiveScene().CreateObject(name, parent);
    // Sets the world position after parenting, so the square lands on the given point wherever the
    // parent stands.
    object.GetTransform().SetPosition(Vector3(at, 0));
    object.AddComponent<CompositeCollider2D>().AddBox({0, 0}, {1, 1});
    return object;
  }
  PointerRecorder& Record(GameObject& object, const std::string& tag) {
    return object.AddComponent<PointerRecorder>(journal, tag);
  }
  // World (4, 0) becomes pixel (140, 100), and a unit square covers five pixels to each side of
  // its centre.
  static Vector2 Pixel(Vector2 world) { return world * 10.0f + Vector2(100, 100); }
  void Down(Vector2 world, int id = 0) {
    runner.PointerDown(Pixel(world), id);
    runner.Step();
  }
  // Moves on from current, which Down and Up leave alone. Distances from the press are therefore
  // right only for a press at the world origin, pixel (100, 100), and one pointer at a time.
  void MoveBy(Vector2 pixels, int id = 0) {
    current += pixels;
    runner.PointerMove(current, id);
    runner.Step();
  }
  void Up(Vector2 world, int id = 0) {
    runner.PointerUp(Pixel(world), id);
    runner.Step();
  }

  Backends::HeadlessRunner runner{engine};
  Vector2 current{100, 100};
};

TEST_F(PointerTest, PressAndReleaseInPlaceIsAClick) {
  PointerRecorder& target = Record(Hittable("Target", {0, 0}), "T");
  Down({0.2f, 0});
  Up({0.2f, 0});
  EXPECT_EQ(journal, (Journal{"T:Down", "T:Up", "T:Click"}));
  EXPECT_EQ(target.last.pressed, &target.GetGameObject());
  // Kept in pixels, not world units: (102, 100) here.
  EXPECT_EQ(target.last.pressPosition, Pixel({0.2f, 0}));
}

TEST_F(PointerTest, EventsGoToTheNearestAncestorWithAnEnabledHandler) {
  GameObject& grandparent = engine.ActiveScene().CreateObject("Grandparent");
  Record(grandparent, "G");
  GameObject& parent = engine.ActiveScene().CreateObject("Parent", &grandparent.GetTransform());
  Record(parent, "P");
  GameObject& child = Hittable("Child", {3, 3}, &parent.GetTransform());
  // The child is what the pointer hits, but its handler is off, so the events climb to the parent.
  // They stop there and the grandparent hears nothing.
  Record(child, "C").SetBehaviourEnabled(false);

  Down({3, 3});
  Up({3, 3});
  EXPECT_EQ(journal, (Journal{"P:Down", "P:Up", "P:Click"}));
}

TEST_F(PointerTest, NothingHappensOffEveryCollider) {
  Record(Hittable("Target", {0, 0}), "T");
  Down({5, 5});
  // Released right over the target, yet it gets no Up, because the press belonged to no object.
  Up({0, 0});
  EXPECT_TRUE(journal.empty());
}

TEST_F(PointerTest, ADragBeginsOnlyAfterTenPixels) {
  PointerRecorder& target = Record(Hittable("Target", {0, 0}), "T");
  Down({0, 0});
  MoveBy({6, 0});
  MoveBy({0, 6.5f});  // 8.8 pixels from the press: still a press
  EXPECT_EQ(journal, (Journal{"T:Down"}));

  MoveBy({0, 2.5f});  // 10.8 pixels
  // The move that crosses the threshold brings both events; the moves before it brought none.
  EXPECT_EQ(journal, (Journal{"T:Down", "T:BeginDrag", "T:Drag"}));
  EXPECT_TRUE(target.last.dragging);
  // Just the last move, not the whole way from the press.
  EXPECT_EQ(target.last.delta, Vector2(0, 2.5f));
  MoveBy({-6, -9});  // back at the press point, but the drag stays begun
  Up({0, 0});

  // The release lies over the pressed object again, but once a drag has begun there is no Click.
  // Up comes before EndDrag.
  EXPECT_EQ(journal, (Journal{"T:Down", "T:BeginDrag", "T:Drag", "T:Drag", "T:Up", "T:EndDrag"}));
}

TEST_F(PointerTest, AReleaseOverAnotherObjectIsNoClick) {
  Record(Hittable("A", {0, 0}), "A");
  Record(Hittable("B", {4, 0}), "B");
  Down({0, 0});
  Up({4, 0});
  // Up goes to the object that was pressed, not to the one under the pointer. The 40 pixels
  // between them start no drag, since no move was sent.
  EXPECT_EQ(journal, (Journal{"A:Down", "A:Up"}));
}

TEST_F(PointerTest, WithMultiTouchOffASecondPointerIsIgnoredWhileOneIsDown) {
  Record(Hittable("A", {0, 0}), "A");
  Record(Hittable("B", {4, 0}), "B");
  engine.Pointer().SetMultiTouchEnabled(false);

  Down({0, 0}, 0);
  Down({4, 0}, 1);
  Up({4, 0}, 1);
  Up({0, 0}, 0);
  EXPECT_EQ(journal, (Journal{"A:Down", "A:Up", "A:Click"}));

  Down({4, 0}, 1);  // free again once the first is up
  EXPECT_EQ(journal.back(), "B:Down");
  Up({4, 0}, 1);

  journal.clear();
  // The same two presses as above now both count, each pointer with a target of its own.
  engine.Pointer().SetMultiTouchEnabled(true);
  Down({0, 0}, 0);
  Down({4, 0}, 1);
  EXPECT_EQ(journal, (Journal{"A:Down", "B:Down"}));
}

TEST_F(PointerTest, TheTopmostColliderWins) {
  struct Case {
    int firstOrder, secondOrder;
    const char* winner;
  };
  // On equal orders the object made later wins, as the third case shows.
  for (const Case& c : {Case{5, 1, "First"}, Case{1, 5, "Second"}, Case{3, 3, "Second"}}) {
    engine.RegisterScene("Stack", [](Scene&) {});
    // Clears away the stack of the round before, which would otherwise still lie under the
    // pointer.
    engine.LoadSceneImmediate("Stack");
    SetUp();
    journal.clear();
    for (auto [name, order] : {std::pair{"First", c.firstOrder}, std::pair{"Second", c.secondOrder}}) {
      GameObject& object = Hittable(name, {0, 0});
      Record(object, name);
      // The order of a renderer on a child counts for the object.
      engine.ActiveScene().CreateObject("Picture", &object.GetTransform()).AddComponent<SpriteRenderer>(nullptr, order);
    }
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(journal.front(), std::string(c.winner) + ":Down") << c.firstOrder << " vs " << c.secondOrder;
  }
}

TEST_F(PointerTest, InterfaceRaycastersAreAskedBeforeColliders) {
  Record(Hittable("Target", {0, 0}), "T");
  GameObject& button = engine.ActiveScene().CreateObject("Button");
  Record(button, "UI");
  bool overButton = true;
  // overButton is captured by reference, so changing it later changes the answer. A null answer
  // lets the press fall through to the colliders; the button has none and can be reached only
  // here.
  engine.Pointer().AddRaycaster(this, [&](Vector2) { return overButton ? &button : nullptr; });

  Down({0, 0});
  Up({0, 0});
  overButton = false;
  Down({0, 0});
  Up({0, 0});
  EXPECT_EQ(journal, (Journal{"UI:Down", "UI:Up", "UI:Click", "T:Down", "T:Up", "T:Click"}));
}

TEST_F(PointerTest, HigherPriorityRaycastersAreAskedFirst) {
  GameObject& back = engine.ActiveScene().CreateObject("Back");
  Record(back, "Back");
  GameObject& front = engine.ActiveScene().CreateObject("Front");
  Record(front, "Front");
  // Only the addresses matter: they are two distinct owner keys, so that one raycaster can be
  // removed without the other.
  int backOwner = 0, frontOwner = 0;
  auto hitsBack = [&](Vector2) { return &back; };
  auto hitsFront = [&](Vector2) { return &front; };
  engine.Pointer().AddRaycaster(&backOwner, hitsBack, 1);  // registered first, yet asked second
  engine.Pointer().AddRaycaster(&frontOwner, hitsFront, 5);
  Down({0, 0});
  Up({0, 0});
  engine.Pointer().RemoveRaycaster(&frontOwner);
  Down({0, 0});
  EXPECT_EQ(journal, (Journal{"Front:Down", "Front:Up", "Front:Click", "Back:Down"}));
}

TEST_F(PointerTest, ATargetDestroyedMidPressGetsNothingMore) {
  GameObject& target = Hittable("Target", {0, 0});
  Record(target, "T");
  Down({0, 0});
  engine.DestroyImmediate(target);
  // Twenty pixels would be enough to begin a drag if the target were still there.
  MoveBy({20, 0});
  Up({2, 0});
  EXPECT_EQ(journal, (Journal{"T:Down"}));
}

TEST_F(PointerTest, EveryEventOfOneFrameIsDeliveredInOrder) {
  PointerRecorder& a = Record(Hittable("A", {0, 0}), "A");
  Record(Hittable("B", {4, 0}), "B");
  // A press, a drag and a release, then a tap on another object, all before one frame.
  runner.PointerDown(Pixel({0, 0}));
  // 15 pixels from the press, so this move begins the drag and also brings the first Drag; the
  // next one brings the second.
  runner.PointerMove(Pixel({1.5f, 0}));
  runner.PointerMove(Pixel({3, 0}));
  runner.PointerUp(Pixel({3, 0}));
  runner.PointerDown(Pixel({4, 0}));
  runner.PointerUp(Pixel({4, 0}));
  runner.Step();
  EXPECT_EQ(journal,
            (Journal{"A:Down", "A:BeginDrag", "A:Drag", "A:Drag", "A:Up", "A:EndDrag", "B:Down", "B:Up", "B:Click"}));
  EXPECT_EQ(a.last.position, Pixel({3, 0}));  // the release came where the last move left the pointer
}

TEST_F(PointerTest, ANearMissIsAskedOnlyWhenAPressHitsNothing) {
  Record(Hittable("Target", {0, 0}), "T");
  GameObject& near = engine.ActiveScene().CreateObject("Near");
  Record(near, "N");
  int asked = 0;
  engine.Pointer().AddNearMissRaycaster(this, [&](Vector2) {
    ++asked;
    return &near;
  });
  Down({0, 0});
  Up({0, 0});
  EXPECT_EQ(asked, 0);
  Down({5, 5});
  Up({5, 5});
  // Press and release both missed the collider, yet the count is one: a release doesn't ask.
  EXPECT_EQ(asked, 1);
  engine.Pointer().RemoveNearMissRaycaster(this);
  Down({5, 5});
  // Near gets an Up but no Click, as the release found no object under the pointer. The last
  // press, made after the removal, leaves no line.
  EXPECT_EQ(journal, (Journal{"T:Down", "T:Up", "T:Click", "N:Down", "N:Up"}));
}

}  // namespace
