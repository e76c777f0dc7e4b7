/*
 * Checks where a composite collider's boxes lie in the world and how a camera converts between
 * screen pixels and world points. Both fixtures put their objects into the active scene of the
 * engine that their base class provides. The collider tests move, turn and scale one L shape and
 * ask for its bounds and hits; the camera tests depend on the screen size set on the engine, from
 * which the view's extents follow.
 */
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/composite_collider_2d.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;

class ColliderTest : public TestSupport::EngineTest {
 protected:
  // An L of three unit cells around the object's origin: (0,0), (1,0) and (0,1); (1,1) is empty.
  CompositeCollider2D& MakeL(Vector3 position, float degrees = 0, float scale = 1) {
    GameObject& object = engine.ActiveScene().CreateObject("L");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalRotation(Math::AngleAxisZ(degrees));
    object.GetTransform().SetLocalScale({scale, scale, 1});
    auto& collider = object.AddComponent<CompositeCollider2D>();
    // Each box is given by its centre and size, so cell (0,0) covers -0.5 to 0.5 and the whole L
    // spans -0.5 to 1.5 on both axes.
    for (Vector2 cell : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1)}) collider.AddBox(cell, {1, 1});
    return collider;
  }
};

TEST_F(ColliderTest, WorldBoundsCoverEveryBoxWherePlaced) {
  struct Case {
    Vector3 position;
    float degrees, scale;
    Vector2 min, max;
  };
  // A quarter turn takes (x, y) to (-y, x), so the span of -0.5 to 1.5 becomes -1.5 to 0.5 in x.
  // Scaled by 2 it is -1 to 3, and moved by 1 it is 0 to 4.
  for (const Case& c : {Case{{2, 3, 0}, 0, 1, {1.5f, 2.5f}, {3.5f, 4.5f}},
                        Case{{0, 0, 0}, 90, 1, {-1.5f, -0.5f}, {0.5f, 1.5f}}, Case{{1, 1, 0}, 0, 2, {0, 0}, {4, 4}}}) {
    Bounds b = MakeL(c.position, c.degrees, c.scale).WorldBounds();
    EXPECT_NEAR(b.min.x, c.min.x, 1e-5f);
    EXPECT_NEAR(b.min.y, c.min.y, 1e-5f);
    EXPECT_NEAR(b.max.x, c.max.x, 1e-5f);
    EXPECT_NEAR(b.max.y, c.max.y, 1e-5f);
  }
  GameObject& empty = engine.ActiveScene().CreateObject("Empty");
  empty.GetTransform().SetPosition({4, 5, 0});
  // Without boxes the bounds shrink to a point at the object's position, not at the world's
  // origin.
  Bounds none = empty.AddComponent<CompositeCollider2D>().WorldBounds();
  EXPECT_EQ(none.Size(), Vector3(0));
  EXPECT_EQ(none.min, Vector3(4, 5, 0));
}

TEST_F(ColliderTest, HitsAreExactToTheCells) {
  struct Case {
    Vector2 point;
    bool hit;
  };
  // With the origin at (10, 10), the point (11.4, 10.2) is (1.4, 0.2) in the L and lies in cell
  // (1,0), while (10.8, 10.8) is (0.8, 0.8) and lies in the empty one.
  CompositeCollider2D& l = MakeL({10, 10, 0});
  for (const Case& c : {Case{{10, 10}, true}, Case{{11.4f, 10.2f}, true}, Case{{9.6f, 11.4f}, true},
                        Case{{11, 11}, false},  // the empty corner, inside the bounds
                        Case{{10.8f, 10.8f}, false}, Case{{12.6f, 10}, false}, Case{{10, 8.4f}, false}})
    EXPECT_EQ(l.OverlapPoint(c.point), c.hit) << c.point.x << "," << c.point.y;

  CompositeCollider2D& turned = MakeL({0, 0, 0}, 90);  // the cells now at (0,0), (0,1) and (-1,0)
  EXPECT_TRUE(turned.OverlapPoint({0, 1}));
  EXPECT_TRUE(turned.OverlapPoint({-1, 0}));
  // This point was filled before the turn, and (-1,1) is where the empty corner has moved to.
  EXPECT_FALSE(turned.OverlapPoint({1, 0}));
  EXPECT_FALSE(turned.OverlapPoint({-1, 1}));
}

class CameraTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    engine.SetScreenSize(900, 1600);
    GameObject& object = engine.ActiveScene().CreateObject("Main Camera");
    object.GetTransform().SetPosition({5, -2, -10});
    camera = &object.AddComponent<Camera>();
    camera->SetOrthographicSize(8);  // 16 units tall, 9 wide: 100 pixels a unit
  }
  Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenPixelsCountFromTheBottomLeft) {
  struct Case {
    Vector2 screen;
    Vector2 world;
  };
  // The screen's centre, (450, 800), shows the camera's position. Pixel (600, 300) is 150 right
  // and 500 down from it, which is 1.5 and -5 units, giving (6.5, -7).
  for (const Case& c : {Case{{450, 800}, {5, -2}}, Case{{0, 0}, {0.5f, -10}}, Case{{900, 1600}, {9.5f, 6}},
                        Case{{600, 300}, {6.5f, -7}}}) {
    Vector3 world = camera->ScreenToWorldPoint(Vector3(c.screen, 0));
    EXPECT_NEAR(world.x, c.world.x, 1e-4f);
    EXPECT_NEAR(world.y, c.world.y, 1e-4f);
    Vector3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
  }
}

TEST_F(CameraTest, TheReferenceAreaFitsAnyWindow) {
  struct Case {
    int width, height;
    Vector2 half;
  };
  // The view never shows less than 4.5 by 8 units each way from the centre. At 400 x 800 the half
  // width stays 4.5, so the half height grows to 4.5 * 800 / 400 = 9.
  for (const Case& c : {Case{900, 1600, {4.5f, 8}}, Case{1600, 900, {8 * 16.0f / 9, 8}},  // wider: more at the sides
                        Case{400, 800, {4.5f, 9}}}) {                                     // narrower: more above
    engine.SetScreenSize(c.width, c.height);
    Vector2 half = camera->ViewHalfExtents();
    EXPECT_NEAR(half.x, c.half.x, 1e-4f) << c.width << "x" << c.height;
    EXPECT_NEAR(half.y, c.half.y, 1e-4f) << c.width << "x" << c.height;
    Vector3 corner = camera->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(corner.x, 5 - c.half.x, 1e-4f);
    EXPECT_NEAR(corner.y, -2 - c.half.y, 1e-4f);
    Vector3 back = camera->WorldToScreenPoint({7, 1, 0});
    Vector3 again = camera->ScreenToWorldPoint(back);
    EXPECT_NEAR(again.x, 7, 1e-4f);
    EXPECT_NEAR(again.y, 1, 1e-4f);
  }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstActiveOneMarkedMain) {
  EXPECT_EQ(Camera::Main(engine), camera);
  GameObject& second = engine.ActiveScene().CreateObject("Second");
  Camera& other = second.AddComponent<Camera>();
  // The second camera was never marked, yet it is found now, so a new camera counts as main by
  // default.
  camera->SetMain(false);
  EXPECT_EQ(Camera::Main(engine), &other);
  // The first camera is active but unmarked and the second marked but inactive, so neither
  // qualifies.
  second.SetActive(false);
  EXPECT_EQ(Camera::Main(engine), nullptr);
}

}  // namespace
