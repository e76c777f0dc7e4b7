/*
 * Runs a background whose shapes are scattered at random, circle their homes and shift with the
 * map content's scroll, each by its own depth. Build seeds the random generator and fills in the
 * component; the scatter happens in the first frame, so each test calls Build before Frames and
 * reads positions after it. Some tests set the time scale to 0, which takes the drift out of the
 * result. The last ones cover the fade that brings the shapes in.
 */
#include "ui/map/map_background_parallax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_fixture.h"

namespace {
using namespace Platform;
using UI::Map::MapBackgroundParallax;

constexpr std::uint32_t Seed = 2024;

// Shapes on a 1080 x 1920 canvas over a map content.
class ParallaxTest : public TestSupport::UiTest {
 protected:
  void Build(int shapeCount, float speed) {
    Random::InitState(Seed);
    content = &Box("Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 5000});
    parallax = &canvas->AddComponent<MapBackgroundParallax>();
    parallax->speed = speed;
    parallax->content = content;
    parallax->canvasScaler = canvas->GetComponent<Canvas>();
    for (int i = 0; i < shapeCount; ++i) {
      RectTransform& shape = Box("Shape", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
      shape.GetGameObject().AddComponent<Image>(std::make_shared<Sprite>(), Color{}).raycastTarget = false;
      parallax->shapes.push_back(&shape);
    }
  }
  RectTransform& Shape(int i) const { return *parallax->shapes.at(i); }

  RectTransform* content = nullptr;
  MapBackgroundParallax* parallax = nullptr;
};

TEST_F(ParallaxTest, TheSceneStartScattersTheShapesInTheOrderOfTheDraws) {
  Build(12, 4);
  engine.GetTime().SetTimeScale(0);  // the first frame's drift stays at t = 0
  Frames(1);
  // A second generator with Build's seed repeats the component's draws, so one draw more, fewer or
  // in another order shifts the values after it.
  RandomGenerator draws(Seed);
  for (int j = 0; j < 12; ++j) {
    // Declarators are evaluated from left to right, which fixes the order x, y, z; as arguments of
    // one call the draws could come in any order.
    float x = draws.Range(-540.0f, 540.0f), y = draws.Range(-1920.0f, 1920.0f), z = draws.Range(-0.25f, -0.1f);
    float s = draws.Range(1.0f, 1.75f);
    float speed = draws.Range(0.1f, 4.0f);
    // One draw decides both direction and hiding: 0.4 gives a positive speed, 0.7 a negative one,
    // and 0.9 a negative one on a shape that is switched off.
    float r = draws.Range(0.0f, 1.0f);
    EXPECT_EQ(parallax->StartPositions()[j], Vector3(x, y, z)) << j;
    EXPECT_EQ(Shape(j).GetTransform().LocalScale(), Vector3(s, s, 0)) << j;
    EXPECT_EQ(parallax->Speeds()[j], r > 0.5f ? -speed : speed) << j;
    EXPECT_EQ(Shape(j).GetGameObject().ActiveSelf(), r <= 0.85f) << j;
    // At t = 0 a shape stands 300 above its home.
    EXPECT_NEAR(Shape(j).anchoredPosition.x, x, 1e-3f) << j;
    EXPECT_NEAR(Shape(j).anchoredPosition.y, y + 300, 1e-3f) << j;
  }
}

TEST_F(ParallaxTest, AtTheLowestSpeedEveryShapeDriftsAtATenth) {
  Build(20, MapBackgroundParallax::MinimumSpeed);
  Frames(1);
  for (float sp : parallax->Speeds()) EXPECT_FLOAT_EQ(std::abs(sp), 0.1f);
}

TEST_F(ParallaxTest, EachFrameAShapeCirclesItsHomeTurnsAndRidesTheScroll) {
  Build(3, 6);
  Frames(1);
  content->anchoredPosition.y = 1000;
  Frames(59);
  float t = static_cast<float>(engine.GetTime().TimeSinceStart());
  for (int a = 0; a < 3; ++a) {
    float sp = parallax->Speeds()[a];
    Vector3 home = parallax->StartPositions()[a];
    float z = Shape(a).AnchoredPosition3D().z;
    // With sp = 2 and t = 1 the angle is 0.2 radians, so the circle puts the shape about 59.6
    // right of its home and 294 above it; a depth of -0.2 adds 200 for the scroll of 1000.
    EXPECT_NEAR(Shape(a).anchoredPosition.x, home.x + std::sin(t / 10 * sp) * 300, 1e-2f) << a;
    EXPECT_NEAR(Shape(a).anchoredPosition.y, home.y + std::cos(t / 10 * sp) * 300 - 1000 * z, 1e-2f) << a;
    EXPECT_EQ(z, home.z) << "the depth never changes";
    // 60 frames turned it by 10 x sp degrees a second; the angle wraps round at 180.
    float turned = std::remainder(Math::ZAngleDegrees(Shape(a).GetTransform().LocalRotation()) - sp * 10, 360.0f);
    EXPECT_NEAR(turned, 0, 1e-2f) << a;
  }
}

TEST_F(ParallaxTest, TheScrollLiftsAShapeByItsDepth) {
  Build(6, 2);
  engine.GetTime().SetTimeScale(0);
  Frames(1);
  std::vector<float> still;
  for (int a = 0; a < 6; ++a) still.push_back(Shape(a).anchoredPosition.y);
  content->anchoredPosition.y = 1000;
  Frames(1);
  for (int a = 0; a < 6; ++a) {
    float lift = Shape(a).anchoredPosition.y - still[a];
    float z = Shape(a).AnchoredPosition3D().z;
    EXPECT_NEAR(lift, -1000 * z, 1e-2f) << a;
    EXPECT_GE(lift, 100 - 1e-2f);
    EXPECT_LE(lift, 250 + 1e-2f);
  }
}

TEST_F(ParallaxTest, AShapeThatLeavesTheAreaHasItsHomeMovedByTwoHeights) {
  // Far enough that every shape leaves the area, whatever its depth and home; and no scroll,
  // where only a shape drifting past an edge moves.
  for (float contentY : {-50000.0f, 50000.0f, 0.0f}) {
    // The framework calls SetUp once per test, so each pass calls it again by hand; Build then
    // seeds anew, and the homes come from the same draws.
    LoadScene([](Scene&) {}, "Case");
    SetUp();
    Build(8, 1);
    engine.GetTime().SetTimeScale(0);  // no drift between frames
    Frames(1);
    std::vector<Vector3> homes = parallax->StartPositions();
    content->anchoredPosition.y = contentY;
    Frames(1);
    std::vector<float> ys, moves;
    for (int a = 0; a < 8; ++a) {
      float y = Shape(a).anchoredPosition.y;
      if (contentY < 0) {
        // Even the smallest depth, -0.1, carries a shape down by 5000, so one with its home at
        // 1920 and 300 of drift ends at -2780.
        ASSERT_LT(y, -1920);
      }
      if (contentY > 0) {
        ASSERT_GT(y, 1920);
      }
      float move = y < -1920 ? 3840 : y > 1920 ? -3840 : 0;
      // The home moves in the same frame in which the shape is found outside; the shape's own
      // position, already set, stays past the edge for that frame.
      EXPECT_NEAR(parallax->StartPositions()[a].y - homes[a].y, move, 1e-2f) << contentY << " shape " << a;
      EXPECT_EQ(parallax->StartPositions()[a].x, homes[a].x);
      EXPECT_EQ(parallax->StartPositions()[a].z, homes[a].z);
      ys.push_back(y);
      moves.push_back(move);
    }
    Frames(1);
    for (int a = 0; a < 8; ++a)
      EXPECT_NEAR(Shape(a).anchoredPosition.y, ys[a] + moves[a], 1e-2f) << "the shape follows at the next frame";
  }
}

}  // namespace

namespace {
std::vector<float> Alphas(const MapBackgroundParallax& parallax) {
  std::vector<float> alphas;
  for (auto* shape : parallax.shapes) alphas.push_back(shape->GetGameObject().GetComponent<Image>()->Alpha());
  return alphas;
}
}  // namespace

TEST_F(ParallaxTest, ShapesLeftOutOfTheFirstFrameFadeInOneAFrameAfterIt) {
  constexpr float Faint = 0.22f, AppearSeconds = 0.6f;
  constexpr int Shapes = 12;
  Build(Shapes, 4);
  // Set before the first frame, because that frame puts the alpha to 0 and the fade must return to
  // the value it had.
  for (auto* shape : parallax->shapes) shape->GetGameObject().GetComponent<Image>()->SetAlpha(Faint);
  parallax->appearSeconds = AppearSeconds;
  Frames(1);
  EXPECT_EQ(Alphas(*parallax), std::vector<float>(Shapes, 0.0f)) << "none is drawn in the first frame";
  std::vector<int> shown;  // the shapes not hidden by the scattering, in order
  for (int j = 0; j < Shapes; ++j)
    if (Shape(j).GetGameObject().ActiveSelf()) shown.push_back(j);
  ASSERT_GE(shown.size(), 2u);
  // The second frame starts the first one's fade, the third the next one's, and so on; a fade
  // shows from the frame after it starts.
  for (std::size_t frame = 2; frame <= shown.size() + 2; ++frame) {
    Frames(1);
    std::vector<float> alphas = Alphas(*parallax);
    for (std::size_t k = 0; k < shown.size(); ++k) {
      // The shown shape k starts in frame k + 2 and is visible from frame k + 3: for k = 1 the
      // alpha is still 0 in frame 3 and above 0 in frame 4.
      if (k + 3 <= frame)
        EXPECT_GT(alphas[shown[k]], 0.0f) << "shape " << shown[k] << " fading in at frame " << frame;
      else if (k + 2 >= frame)
        EXPECT_EQ(alphas[shown[k]], 0.0f) << "shape " << shown[k] << " still waiting at frame " << frame;
    }
  }
  // At 60 frames a second a fade of 0.6 seconds takes 36 frames. The check after it covers the
  // hidden shapes too, which must also have their alpha back.
  Frames(static_cast<int>(std::ceil(AppearSeconds * 60)) + 1);
  for (float alpha : Alphas(*parallax)) EXPECT_FLOAT_EQ(alpha, Faint) << "each back at its own alpha";
}

TEST_F(ParallaxTest, WithoutAnAppearTimeTheShapesShowFromTheFirstFrame) {
  Build(3, 4);
  Frames(1);
  for (float alpha : Alphas(*parallax)) EXPECT_FLOAT_EQ(alpha, 1.0f);
}
