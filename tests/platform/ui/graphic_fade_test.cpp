/*
 * Checks the alpha fades of a UI graphic over simulated frames, where 60 frames make one second.
 * The tests cover scaled and unscaled time, the exact end value, a zero duration, and fades
 * started after a long idle time or after another fade.
 */
#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/ui_fixture.h"

namespace {
using namespace Platform;

class CrossFadeTest : public TestSupport::UiTest {};

TEST_F(CrossFadeTest, AFadeRunsInScaledTimeUnlessToldOtherwise) {
  struct Case {
    float timeScale;
    bool ignoreTimeScale;
    float alphaAfterHalfASecond;
  };
  // At scale 0.5, thirty frames are half a real second but a quarter of a scaled one, so a
  // one-second fade from 1 to 0 stands at 0.75. At scale 0 it waits at 1 and still counts as
  // fading.
  for (const Case& c : {Case{1, false, 0.5f}, Case{0, false, 1}, Case{0.5f, false, 0.75f}, Case{0, true, 0.5f}}) {
    Image& image = *Hittable("Panel", {0, 0}, {10, 10}).GetGameObject().GetComponent<Image>();
    engine.GetTime().SetTimeScale(c.timeScale);
    image.CrossFadeAlpha(0, 1, c.ignoreTimeScale);
    Frames(30);
    EXPECT_NEAR(image.Alpha(), c.alphaAfterHalfASecond, 1e-3f) << c.timeScale << " " << c.ignoreTimeScale;
    EXPECT_TRUE(image.IsFading() || c.alphaAfterHalfASecond == 0);
  }
}

TEST_F(CrossFadeTest, AFadeEndsOnItsTargetAndAZeroDurationJumpsThere) {
  Image& image = *Hittable("Panel", {0, 0}, {10, 10}).GetGameObject().GetComponent<Image>();
  image.CrossFadeAlpha(0.2f, 0.5f);
  // 40 frames are about 0.67 seconds, past the fade's 0.5, so the alpha must stop on the target
  // and not run beyond it.
  Frames(40);
  EXPECT_FLOAT_EQ(image.Alpha(), 0.2f);
  EXPECT_FALSE(image.IsFading());
  image.CrossFadeAlpha(0.9f, 0);
  EXPECT_FLOAT_EQ(image.Alpha(), 0.9f);
}

TEST_F(CrossFadeTest, AGraphicLongIdleFadesAsSoonAsAsked) {
  Image& image = *Hittable("Panel", {0, 0}, {10, 10}).GetGameObject().GetComponent<Image>();
  Frames(120);
  image.CrossFadeAlpha(0, 1);
  Frames(15);
  // One frame changes the alpha by about 0.017, so this tolerance also catches a fade that starts
  // a frame late or counts the idle time.
  EXPECT_NEAR(image.Alpha(), 0.75f, 1e-3f) << "a quarter of a second into a one-second fade";
  Frames(60);
  image.CrossFadeAlpha(1, 0.5f);
  Frames(15);
  EXPECT_NEAR(image.Alpha(), 0.5f, 1e-3f) << "a fade after one that ended";
}

}  // namespace
