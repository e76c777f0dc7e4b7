// The web build makes its music after the game has started: a provided clip must be what the
// game gets, survive the content's registration, and fill in place when made.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/resources.h"
#include "scenes/game_sounds.h"

namespace {
using Platform::AudioClip;
using Scenes::GameSounds;

TEST(ProvidedSoundTest, AProvidedClipFillsInPlaceAndOutlivesANewResourceRoot) {
  GameSounds::Provide("web_test_music", AudioClip{});
  Platform::AudioClipPtr held = GameSounds::Get("web_test_music");
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->samples.empty());

  Platform::Resources elsewhere("/nonexistent-assets");
  GameSounds::SetResources(&elsewhere);
  AudioClip made;
  made.sampleRate = 22050;
  made.samples = {8192, -8192, 16384};
  GameSounds::Provide("web_test_music", made);
  GameSounds::SetResources(nullptr);

  EXPECT_EQ(GameSounds::Get("web_test_music"), held) << "the same clip, so its holders hear the new samples";
  EXPECT_EQ(held->samples, made.samples);
  EXPECT_EQ(held->sampleRate, 22050);
  EXPECT_EQ(held->name, "web_test_music");
}

TEST(ProvidedSoundTest, TheSamplesAreMovedInNotCopied) {
  AudioClip made;
  made.samples.assign(4096, 1234);
  const std::int16_t* samples = made.samples.data();
  GameSounds::Provide("web_test_moved", std::move(made));
  EXPECT_EQ(GameSounds::Get("web_test_moved")->samples.data(), samples) << "the music is held once, not copied";
}

}  // namespace
