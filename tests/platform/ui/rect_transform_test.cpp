/*
 * Checks how a RectTransform turns anchors, pivot, position and size delta into a rectangle on the
 * canvas, and how that placement is drawn, copied and given a depth. The last test covers the
 * canvas's own mapping from screen pixels to canvas units. Expected values are worked out by hand,
 * with y growing upward from the bottom left.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_fixture.h"

namespace {
using namespace Platform;

class RectTransformTest : public TestSupport::UiTest {};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizeDeltaPlaceTheBox) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // inside a parent box from (0, 0) to (1000, 500)
  };
  // The size delta is added to the span between the anchors: stretched over 1000 x 500 with (-20,
  // -40) gives 980 x 460. The pivot then sits at the anchor point plus the position: the hung
  // band's top is at 500 - 50 = 450, and its height of 300 reaches down to 150.
  const Case cases[] = {
      {"a point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {{460, 245}, {560, 295}}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {{10, 20}, {990, 480}}},
      {"a band hung from the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 300}, {{0, 150}, {1000, 450}}},
      {"a corner box", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {{5, 5}, {15, 15}}},
      {"pivot at the top right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100}, {{800, 400}, {1000, 500}}},
  };
  // With anchors, pivot and position all zero, the parent's corner is the canvas's corner, so
  // canvas rectangles can be compared with parent coordinates directly.
  RectTransform& parent = Box("Parent", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 500});
  for (const Case& c : cases) {
    RectTransform& rect = Box(c.what, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size, &parent.GetGameObject());
    Rect r = rect.CanvasRect();
    EXPECT_EQ(r.min, c.expected.min) << c.what;
    EXPECT_EQ(r.max, c.expected.max) << c.what;
  }
}

TEST_F(RectTransformTest, TheAnchoredPosition3DKeepsItsDepthInTheLocalPosition) {
  RectTransform& rect = Box("Shape", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // The value is split: x and y go to the anchored position, while z is kept in the transform's
  // local position. Reading it back joins the two.
  rect.SetAnchoredPosition3D({12, -30, -0.2f});
  EXPECT_EQ(rect.anchoredPosition, Vector2(12, -30));
  EXPECT_FLOAT_EQ(rect.GetTransform().LocalPosition().z, -0.2f);
  EXPECT_EQ(rect.AnchoredPosition3D(), Vector3(12, -30, -0.2f));
}

TEST_F(RectTransformTest, ATurnedImageIsDrawnTurnedAboutItsPivot) {
  RectTransform& rect = Box("Shape", {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 250}, {100, 50});
  rect.GetGameObject().AddComponent<Image>(std::make_shared<Sprite>(), Color{});
  rect.GetTransform().RotateZ(90);
  std::vector<DrawItem> items;
  canvas->GetComponent<Canvas>()->CollectDraw(items);
  ASSERT_EQ(items.size(), 1u);
  // Bottom-left (450, 225) is turned a quarter counter-clockwise about (500, 250).
  EXPECT_NEAR(items[0].corners[0].x, 525, 1e-3f);
  EXPECT_NEAR(items[0].corners[0].y, 200, 1e-3f);
  // Corners keep their identity when turned: corner 2 is still the image's own top right, whose
  // offset (50, 25) from the pivot becomes (-25, 50). Corner 0 is therefore not the one with the
  // smallest x.
  EXPECT_NEAR(items[0].corners[2].x, 475, 1e-3f);
  EXPECT_NEAR(items[0].corners[2].y, 300, 1e-3f);
}

TEST_F(RectTransformTest, ACopyTakesTheTemplatesPlacement) {
  RectTransform& original = Box("Item", {0, 1}, {1, 1}, {0.5f, 1}, {4, -8}, {-10, 120});
  original.GetTransform().SetLocalScale({2, 2, 1});
  // Starts with other anchors, pivot, size and scale than the template, so a value left uncopied
  // would show in the checks below.
  RectTransform& copy = Box("Copy", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
  copy.CopyPlacementFrom(original);
  EXPECT_EQ(copy.CanvasRect().min, original.CanvasRect().min);
  EXPECT_EQ(copy.CanvasRect().max, original.CanvasRect().max);
  EXPECT_EQ(copy.GetTransform().LocalScale(), Vector3(2, 2, 1));
}

TEST_F(RectTransformTest, TheCanvasFitsItsReferenceResolutionIntoTheScreen) {
  struct Case {
    int width, height;
    Vector2 screen, canvasPoint;
  };
  // Half size: two units a pixel. A wider screen: the box is centred with bars at the sides.
  for (const Case& c : {Case{1080, 1920, {540, 960}, {540, 960}}, Case{540, 960, {100, 50}, {200, 100}},
                        Case{2160, 1920, {540, 0}, {0, 0}}}) {
    // The same canvas is used for each size, and the new size counts at once, without a frame. At
    // 2160 x 1920 the height allows a scale of 1, which leaves (2160 - 1080) / 2 = 540 pixels on
    // each side, so screen x 540 is canvas x 0.
    engine.SetScreenSize(c.width, c.height);
    Vector2 point = canvas->GetComponent<Canvas>()->ScreenToCanvas(c.screen);
    EXPECT_EQ(point, c.canvasPoint) << c.width << "x" << c.height;
  }
}

}  // namespace
