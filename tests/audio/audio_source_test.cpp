/*
 * Tests AudioSource directly, without a manager. The source keeps its own account of what is
 * playing, so its timing must be the same whether or not an audio system is attached; the
 * parameterised tests run both ways. The remaining tests use a recorder to see voices, gains and
 * groups. The runner advances sixty frames a second, so clip lengths turn into frame counts that
 * are checked a few frames to either side of the end.
 */
#include "platform/audio_source.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"

namespace {

using AudioTests::MakeClip;
using Platform::AudioMixer;
using Platform::AudioSource;
using Platform::LogLevel;

// The members' order matters: Config reads the folder while the engine is being built, and the
// recorder is declared before the engine so that it outlives it.
class SourceTest : public testing::Test {
 protected:
  static constexpr double Frame = 1.0 / 60.0;

  explicit SourceTest(bool withSystem = true) {
    // Attached before the source is created, so the source has the recorder from its first play.
    if (withSystem) engine->SetAudio(&audio);
    speaker = &engine->ActiveScene().CreateObject("Speaker");
    source = &speaker->AddComponent<AudioSource>();
  }

  Platform::EngineConfig Config() const {
    Platform::EngineConfig config;
    config.dataDir = folder / "data";
    return config;
  }

  TestSupport::TempFolder folder;
  Platform::LogCapture log;
  Platform::Backends::RecordingAudio audio;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>(Config());
  Platform::Backends::HeadlessRunner runner{*engine, Frame};
  Platform::GameObject* speaker = nullptr;
  AudioSource* source = nullptr;
};

// The same timing with the recorder and with no audio system at all: logic never depends on
// whether anything is heard.
class SourceTiming : public SourceTest, public testing::WithParamInterface<bool> {
 protected:
  SourceTiming() : SourceTest(GetParam()) {}
};

TEST_P(SourceTiming, ClipPlaysForItsLengthOverPitch) {
  source->SetClip(MakeClip("half", 0.5));
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // Half a second is 30 frames: at 28 the clip still plays, and by 32 it is over.
  runner.Step(28);
  EXPECT_TRUE(source->IsPlaying());
  runner.Step(4);
  EXPECT_FALSE(source->IsPlaying());

  source->SetPitch(2);
  source->Play();
  // At pitch 2 the same clip lasts 15 frames, so 13 is before the end and 17 after it.
  runner.Step(13);
  EXPECT_TRUE(source->IsPlaying());
  runner.Step(4);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SourceTiming, TimeScaleZeroDoesNotStretchASound) {
  engine->GetTime().SetTimeScale(0);
  source->PlayOneShot(MakeClip("half", 0.5));
  // Game time stands still here, yet the clip ends after its 30 frames, so sounds run on unscaled
  // time.
  runner.Step(32);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SourceTiming, LoopPlaysOnUntilStopped) {
  source->SetClip(MakeClip("loop", 0.25));
  source->SetLoop(true);
  source->Play();
  // Two seconds, or eight lengths of the clip.
  runner.Step(120);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(source->IsPaused());
}

TEST_P(SourceTiming, PauseHoldsThePlaceAndPlayResumesIt) {
  source->SetClip(MakeClip("half", 0.5));
  source->Play();
  runner.Step(12);  // 0.2 s in
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  runner.Step(120);
  EXPECT_TRUE(source->IsPaused());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  runner.Step(16);  // 0.2 + 0.267 s
  EXPECT_TRUE(source->IsPlaying());
  runner.Step(4);  // 0.2 + 0.333 s: the rest of the clip is over
  EXPECT_FALSE(source->IsPlaying());
  // Without an audio system nothing reaches the recorder, so plays can be counted only in the
  // other run.
  if (GetParam()) {
    EXPECT_EQ(audio.CountOf("half"), 1);
  }  // resumed, not started again
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutSystem, SourceTiming, testing::Bool(),
                         [](const auto& info) { return info.param ? "Recorder" : "NoSystem"; });

TEST_F(SourceTest, OneShotsOverlapAndStopEndsThemAll) {
  auto pop = MakeClip("pop", 0.3);
  source->SetClip(MakeClip("hum", 1.0));
  source->Play();
  source->PlayOneShot(pop, 0.5f);
  runner.Step(6);
  source->PlayOneShot(pop, 0.25f);
  runner.Step(6);
  source->PlayOneShot(pop);
  EXPECT_EQ(audio.PlayingCountOf("pop"), 3);
  ASSERT_EQ(audio.CountOf("pop"), 3);
  EXPECT_TRUE(audio.Plays()[1].oneShot);
  // Play 0 is the hum started by Play, and the pops follow in the order they were asked for.
  EXPECT_FALSE(audio.Plays()[0].oneShot);
  EXPECT_FLOAT_EQ(audio.PlaysOf("pop")[1].volumeScale, 0.25f);
  EXPECT_EQ(audio.Plays()[0].source, "Speaker");

  // Twenty frames after the first pop, which lasts 18; the other two are 14 and 8 frames old and
  // still sound.
  runner.Step(8);  // the first pop has played out
  EXPECT_EQ(audio.PlayingCountOf("pop"), 2);
  source->Stop();
  EXPECT_TRUE(audio.Voices().empty());
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SourceTest, VolumeAndPitchActOnWhatIsPlaying) {
  source->PlayOneShot(MakeClip("pop", 1.0), 0.5f);
  source->SetVolume(0.4f);
  source->SetPitch(1.5f);
  ASSERT_EQ(audio.Voices().size(), 1u);
  // The source's 0.4 times the one-shot's own 0.5.
  EXPECT_FLOAT_EQ(audio.Voices()[0].level, 0.2f);
  EXPECT_FLOAT_EQ(audio.Voices()[0].pitch, 1.5f);
  // Values out of range are clamped: 3 becomes 1, and a negative pitch becomes the minimum.
  source->SetVolume(3);
  source->SetPitch(-1);
  EXPECT_EQ(source->Volume(), 1.0f);
  EXPECT_EQ(source->Pitch(), AudioSource::MinimumPitch);
}

TEST_F(SourceTest, MixerGroupGainIsRecordedAndFollowedAtOnce) {
  auto mixer = AudioMixer::CreateGameMixer();
  source->SetOutput(mixer, mixer->FindMatchingGroups("Ui").at(0));
  source->SetClip(MakeClip("loop", 0.25));
  source->SetLoop(true);
  source->Play();
  mixer->SetFloat("SfxVolume", -6.0206f);
  ASSERT_EQ(audio.Voices().size(), 1u);
  // -6.0206 dB is 10^(-6.0206/20), or 0.5. The source plays on Ui, so that group must follow
  // SfxVolume.
  EXPECT_NEAR(audio.Voices()[0].gain, 0.5f, 1e-4);
  EXPECT_EQ(audio.Voices()[0].group, "Ui");

  mixer->SetFloat("SfxVolume", -80);
  // -80 dB would work out as 0.0001, but it is treated as full silence.
  EXPECT_EQ(audio.Voices()[0].gain, 0.0f);
  source->PlayOneShot(MakeClip("click", 0.1), 0.7f);
  const auto* click = audio.LastPlayOf("click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->group, "Ui");
  EXPECT_EQ(click->groupGain, 0.0f);
  EXPECT_EQ(click->Gain(), 0.0f);
  EXPECT_FLOAT_EQ(click->volumeScale, 0.7f);
}

TEST_F(SourceTest, DisablingStopsAndPlayOnAwakePlaysOnEnable) {
  source->SetClip(MakeClip("hum", 5));
  source->SetPlayOnAwake(true);
  source->Play();
  speaker->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(audio.Voices().empty());
  speaker->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  // Enabling starts the clip afresh, which adds a second play, and does not resume the one that
  // was stopped.
  EXPECT_EQ(audio.CountOf("hum"), 2);
}

TEST_F(SourceTest, ANewClipStopsTheOldOneButNotTheOneShots) {
  source->SetClip(MakeClip("a", 5));
  source->Play();
  source->PlayOneShot(MakeClip("pop", 5));
  // Only the voice of the source's own clip is tied to SetClip; one-shots keep the clip they were
  // given.
  source->SetClip(MakeClip("b", 5));
  EXPECT_EQ(audio.PlayingCountOf("a"), 0);
  EXPECT_EQ(audio.PlayingCountOf("pop"), 1);
}

TEST_F(SourceTest, BadRequestsAreLoggedAndPlayNothing) {
  source->Play();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip to play"));
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "was given no clip"));
  source->SetBehaviourEnabled(false);
  source->PlayOneShot(MakeClip("pop", 0.1));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "is disabled and cannot play pop"));
  EXPECT_TRUE(audio.Plays().empty());

  source->SetBehaviourEnabled(true);
  auto mixer = AudioMixer::CreateGameMixer();
  // An unknown group is logged and leaves the source without one, so the next sound still plays,
  // at gain 1.
  source->SetOutput(mixer, 42);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no group 42"));
  source->PlayOneShot(MakeClip("pop", 0.1));
  EXPECT_EQ(audio.Plays().at(0).group, "");
  EXPECT_EQ(audio.Plays().at(0).groupGain, 1.0f);
}

TEST_F(SourceTest, AnEmptyClipEndsAtOnce) {
  // A clip with no samples has no length, so it must be over by the next frame and not hang as
  // playing.
  auto empty = std::make_shared<Platform::AudioClip>();
  empty->name = "empty";
  source->PlayOneShot(empty);
  runner.Step();
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
