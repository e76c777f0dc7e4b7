#include "app/window/deferred_audio.h"

#include <gtest/gtest.h>

#include "audio/audio_test_support.h"

namespace {

using Audio::AudioManager;
using AudioTests::MakeClip;

// The game's sound manager playing through a stand-in whose device comes a few frames late.
class DeferredAudioTest : public AudioTests::ManagerTest {
 protected:
  DeferredAudioTest() { engine->SetAudio(&deferred); }
  ~DeferredAudioTest() override { engine.reset(); }  // its sources stop on the stand-in

  App::DeferredAudio deferred;
};

TEST_F(DeferredAudioTest, MusicAskedForBeforeTheDeviceStartsOnItAndLaterSoundsGoStraightThere) {
  StartManager();
  AudioManager::PlayMusic(MakeClip("theme", 2.0));
  AudioManager::PlayOnce(MakeClip("early_pop", 0.1));
  runner.Step(3);
  EXPECT_TRUE(audio.Plays().empty());

  deferred.Attach(&audio);
  runner.Step();
  ASSERT_EQ(audio.PlayingCountOf("theme"), 1);
  EXPECT_EQ(VoiceOf("theme")->group, "Music");
  EXPECT_TRUE(VoiceOf("theme")->loop);
  EXPECT_EQ(audio.CountOf("early_pop"), 0);  // a one-shot that early is not heard late

  AudioManager::PlayOnce(MakeClip("pop", 0.1));
  EXPECT_EQ(audio.PlayingCountOf("pop"), 1);
  // The music source still owns its voice: a second ask does not start it again.
  AudioManager::PlayMusic(Music().Clip());
  runner.Step();
  EXPECT_EQ(audio.CountOf("theme"), 1);
  AudioManager::PauseMusic();
  EXPECT_EQ(audio.PlayingCountOf("theme"), 0);
}

TEST_F(DeferredAudioTest, MusicPausedOrStoppedBeforeTheDeviceArrivesThatWay) {
  StartManager();
  auto theme = MakeClip("theme", 2.0);
  AudioManager::PlayMusic(theme);
  AudioManager::PauseMusic();
  auto hum = MakeClip("hum", 1.0);
  AudioManager::PlayLoop(hum);
  AudioManager::StopLoop(hum);
  runner.Step();
  deferred.Attach(&audio);
  runner.Step();
  ASSERT_TRUE(VoiceOf("theme").has_value());
  EXPECT_TRUE(VoiceOf("theme")->paused);
  EXPECT_FALSE(VoiceOf("hum").has_value());

  Music().Play();  // resumes the paused voice on the device
  runner.Step();
  EXPECT_EQ(audio.PlayingCountOf("theme"), 1);
  EXPECT_EQ(audio.CountOf("theme"), 1);
}

}  // namespace
