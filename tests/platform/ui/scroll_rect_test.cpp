/*
 * Plays finger gestures on a scroll view in a headless engine and checks where its content ends
 * up, how fast it moves and what its listeners hear. The fixture's Down, MoveBy and Up each step
 * the runner, so a gesture takes frames and its speed follows from the distance moved per frame. A
 * second fixture puts a button in the content and another handler on the scroll view's object, to
 * show which of them gets a press, a drag or a click.
 */
#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/ui_fixture.h"

namespace {
using namespace Platform;
using TestSupport::Journal;

// A 600 x 1000 viewport in the middle of the screen (x 240..840, y 460..1460) over a content
// 3000 high hung from its top, so the content scrolls up by 0 to 2000.
class ScrollRectTest : public TestSupport::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RectTransform& view = Hittable("Scroll", {0, 0}, {600, 1000});
    view.GetGameObject().AddComponent<RectMask>();
    // The anchors stretch across the viewport's width, so a width of 0 in the size means the full
    // 600. With anchor and pivot both at the top, anchoredPosition.y is the distance scrolled.
    content = &Box("Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3000}, &view.GetGameObject());
    scroll = &view.GetGameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->onValueChanged.Add(this, [this](Vector2 position) { reported.push_back(position); });
  }
  float ContentY() const { return content->anchoredPosition.y; }

  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<Vector2> reported;
};

TEST_F(ScrollRectTest, TheContentFollowsTheFingerFromWhereTheDragBegan) {
  Down({540, 900});
  MoveBy({0, 20});  // the drag begins here, so these first 20 pixels do not count
  // Six frames of 5 pixels sideways and 30 up; only the 180 upwards may reach the content.
  MoveBy({30, 180}, 6);
  EXPECT_FLOAT_EQ(ContentY(), 180);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0) << "a vertical list does not move sideways";
  EXPECT_TRUE(scroll->IsDragging());
  Up();
  EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, AThrowKeepsMovingAndSlowsByTheDecelerationRate) {
  Down({540, 900});
  MoveBy({0, 20});
  MoveBy({0, 300}, 10);  // 30 pixels a frame: 1800 a second
  Up();
  // Up has already stepped one frame when this is read, so the test asks for more than 1000 and
  // not for the finger's full 1800.
  float thrown = scroll->Velocity().y;
  EXPECT_GT(thrown, 1000);
  float released = ContentY();
  runner.Step();
  // The rate is the share of the speed left after a second, so a frame keeps its 60th root. The
  // speed drops first and the content then moves by the lowered speed, which is why the expected
  // position uses expected and not thrown.
  float expected = thrown * std::pow(scroll->decelerationRate, 1.0f / 60);
  EXPECT_NEAR(scroll->Velocity().y, expected, 1e-2f);
  EXPECT_NEAR(ContentY(), released + expected / 60, 1e-2f);

  // Multiplying by a rate never reaches zero by itself, so the exact zero after ten seconds needs
  // a cut-off for low speeds.
  runner.Step(600);
  EXPECT_EQ(scroll->Velocity(), Vector2(0)) << "a slow list comes to rest";
  float rest = ContentY();
  runner.Step();
  EXPECT_EQ(ContentY(), rest);
}

TEST_F(ScrollRectTest, VelocityCanBeSetReadAndStopped) {
  scroll->SetVelocity({0, 600});
  runner.Step();
  EXPECT_GT(ContentY(), 0);
  EXPECT_LT(scroll->Velocity().y, 600);
  scroll->StopMovement();
  float stopped = ContentY();
  runner.Step(5);
  EXPECT_EQ(ContentY(), stopped);
  EXPECT_EQ(scroll->Velocity(), Vector2(0));

  scroll->inertia = false;
  scroll->SetVelocity({0, 600});
  runner.Step();
  EXPECT_EQ(ContentY(), stopped) << "without inertia a velocity moves nothing";
}

TEST_F(ScrollRectTest, AFingerOnAMovingListStopsIt) {
  scroll->SetVelocity({0, 900});
  runner.Step();
  // The press alone has to clear the velocity, with no movement after it.
  Down({540, 900});
  EXPECT_EQ(scroll->Velocity(), Vector2(0));
}

TEST_F(ScrollRectTest, PastTheBoundsTheMovementTypeDecides) {
  struct Case {
    ScrollRect::MovementType type;
    float afterDrag;  // the content dragged 400 down from its top end
    // Where the content rests 60 frames after the finger is lifted.
    float settled;
  };
  // Elastic: the content follows (1 - 1 / (400 * 0.55 / 1000 + 1)) * 1000 of the 400.
  float rubber = -(1 - 1 / (400 * 0.55f / 1000 + 1)) * 1000;
  for (const Case& c :
       {Case{ScrollRect::MovementType::Unrestricted, -400, -400}, Case{ScrollRect::MovementType::Elastic, rubber, 0},
        Case{ScrollRect::MovementType::Clamped, 0, 0}}) {
    scroll->movementType = c.type;
    // The cases share one scroll view, so the position and speed left by the case before are
    // cleared first.
    scroll->SetContentAnchoredPosition({0, 0});
    scroll->StopMovement();
    Down({540, 900});
    // Uses up the pixels that only start the drag, so afterDrag answers to the 400 that follow.
    MoveBy({0, -20});
    MoveBy({0, -400}, 8);
    // For Elastic, 400 * 0.55 / 1000 is 0.22 and 1 - 1 / 1.22 is about 0.1803, so the content sits
    // near -180.3.
    EXPECT_NEAR(ContentY(), c.afterDrag, 1e-2f) << static_cast<int>(c.type);
    for (int i = 0; i < 60; ++i) MoveBy({0, 0});  // hold still so no throw is left
    Up();
    float lowest = ContentY();
    for (int frame = 0; frame < 60; ++frame) {
      runner.Step();
      lowest = std::min(lowest, ContentY());
      EXPECT_LE(ContentY(), 1e-3f) << "springing back never overshoots";
    }
    EXPECT_NEAR(ContentY(), c.settled, 0.5f) << static_cast<int>(c.type);
    // Letting go must not carry the content further out than the drag left it.
    EXPECT_GE(lowest, c.afterDrag - 1e-2f);
  }
}

TEST_F(ScrollRectTest, ListenersHearOncePerFrameInWhichTheContentMoved) {
  runner.Step(2);
  EXPECT_TRUE(reported.empty());

  // Two moves before one frame make a single report, and it carries the last position: 1000 of
  // 2000 is 0.5.
  scroll->SetContentAnchoredPosition({0, 2000});
  scroll->SetContentAnchoredPosition({0, 1000});
  runner.Step();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NEAR(reported.back().y, 0.5f, 1e-5f) << "half way down the hidden part";

  // What a listener changes in reply is not a new move.
  scroll->onValueChanged.Add(content, [this](Vector2) { content->sizeDelta.y += 10; });
  scroll->SetContentAnchoredPosition({0, 2000});
  runner.Step(3);
  // One report from the first half of the test and one for the move to 2000. Were the listener's
  // own resizing counted, each report would bring on another in the next frame.
  EXPECT_EQ(reported.size(), 2u);
}

TEST_F(ScrollRectTest, TheNormalizedPositionRunsFromTheBottomEndToTheTopEnd) {
  struct Case {
    float contentY, normalized;
  };
  // The hidden part is 3000 - 1000 = 2000 high, so y 500 gives 1 - 500 / 2000 = 0.75.
  for (const Case& c : {Case{0, 1}, Case{500, 0.75f}, Case{2000, 0}}) {
    scroll->SetContentAnchoredPosition({0, c.contentY});
    EXPECT_NEAR(scroll->NormalizedPosition().y, c.normalized, 1e-5f) << c.contentY;
    scroll->SetNormalizedPosition({0, c.normalized});
    EXPECT_NEAR(ContentY(), c.contentY, 1e-2f) << c.normalized;
  }
}

// Records the drag events a second handler on the scroll view's object hears.
class DragJournal : public Component,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler,
                    public IPointerClickHandler {
 public:
  explicit DragJournal(Journal& journal) : journal(journal) {}
  void OnBeginDrag(PointerEventData&) override { journal.push_back("BeginDrag"); }
  void OnDrag(PointerEventData&) override { journal.push_back("Drag"); }
  void OnEndDrag(PointerEventData&) override { journal.push_back("EndDrag"); }
  void OnPointerClick(PointerEventData&) override { journal.push_back("Click"); }

 private:
  // The fixture's own journal, which the button's listener also writes to, so the entries of both
  // keep their order.
  Journal& journal;
};

class ScrollBubblingTest : public ScrollRectTest {
 protected:
  void SetUp() override {
    ScrollRectTest::SetUp();
    // A button in the content, showing at the viewport's centre (540, 960).
    RectTransform& face = Hittable("Button", {0, -500}, {200, 200}, &content->GetGameObject());
    // Hangs the button from the content's top: 1460 - 500 puts its centre at 960. Left on
    // Hittable's centre anchor it would lie 2000 below the top, outside the viewport.
    face.anchorMin = face.anchorMax = {0.5f, 1};
    button = &face.GetGameObject().AddComponent<Button>();
    button->onClick.Add(this, [this]() { journal.push_back("Pressed"); });
    scroll->GetGameObject().AddComponent<DragJournal>(journal);
  }
  Button* button = nullptr;
};

TEST_F(ScrollBubblingTest, AClickWithoutADragPressesTheButton) {
  Down({540, 960});
  EXPECT_TRUE(button->IsPressed());
  MoveBy({4, 4});  // under the drag threshold
  Up();
  // No "Click" entry: the button takes the click, and the handler on the scroll view's object does
  // not hear it.
  EXPECT_EQ(journal, (Journal{"Pressed"}));
  EXPECT_EQ(ContentY(), 0);
}

TEST_F(ScrollBubblingTest, ADragThatStartsOnTheButtonScrollsTheList) {
  Down({540, 960});
  MoveBy({0, 20});
  EXPECT_FALSE(button->IsPressed()) << "the list took the drag, so the button lets go";
  MoveBy({0, 200}, 4);
  Up();
  // The 20 pixel move gives both BeginDrag and the first Drag; the four steps after it give the
  // other four.
  EXPECT_EQ(journal, (Journal{"BeginDrag", "Drag", "Drag", "Drag", "Drag", "Drag", "EndDrag"}))
      << "every handler on the scroll view's object hears the drag; the button gets no click";
  EXPECT_GE(ContentY(), 200);
}

TEST_F(ScrollBubblingTest, AClickBesideTheButtonGoesToTheScrollViewsObject) {
  // Inside the viewport but left of and below the button, which covers x 440..640 and y 860..1060.
  Down({300, 600});
  Up();
  EXPECT_EQ(journal, (Journal{"Click"}));
}

}  // namespace
