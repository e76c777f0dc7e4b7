/*
 * Exercises AudioManager through its class-wide calls and reads the results from a recording audio
 * system. A call finds the current manager, which plays on one of its sources; the recorder keeps
 * each play, and the voices still sounding show gain, position and pause state. Time moves only
 * when the runner steps, so delays, fades and ducking can be checked to the frame. Most tests call
 * StartManager first, because without a manager the calls only log an error. Mute switches live in
 * Preferences and reach the mixer through events the manager listens to.
 */
#include "audio/audio_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/random.h"
#include "progress/preferences.h"
#include "support/audio_test_support.h"

namespace {

using Audio::AudioManager;
using AudioTests::MakeClip;
using AudioTests::ManagerTest;
using Misc::Preferences;
using Platform::LogLevel;

TEST_F(ManagerTest, PlayOnceWithDefaultsPlaysAtOnceAtFullVolumeAndPitchOne) {
  StartManager();
  // An odd pitch is left on the source first, so the check below proves that PlayOnce sets it back
  // to 1.
  Sfx().SetPitch(1.01f);
  AudioManager::PlayOnce(MakeClip("pop", 0.2));
  ASSERT_EQ(audio.CountOf("pop"), 1);
  const auto& play = audio.Plays()[0];
  EXPECT_EQ(play.pitch, 1.0f);
  // The level heard is the source's volume times the scale given to this one play, so the product
  // is what counts.
  EXPECT_EQ(play.volume * play.volumeScale, 1.0f);
  EXPECT_TRUE(play.oneShot);
  EXPECT_EQ(play.group, "Sfx");
  EXPECT_EQ(play.frame, engine->GetTime().FrameCount());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ManagerTest, RandomPitchStaysWithinTheBounds) {
  StartManager();
  // A fixed seed makes the 200 draws the same on every run, so the spread checks below cannot fail
  // by chance.
  Platform::Random::InitState(7);
  auto pop = MakeClip("pop", 0.05);
  for (int i = 0; i < 200; ++i) AudioManager::PlayOnce(pop, 1, true);
  float low = 2, high = 0;
  for (const auto& play : audio.Plays()) {
    low = std::min(low, play.pitch);
    high = std::max(high, play.pitch);
  }
  EXPECT_GE(low, 0.975f);
  EXPECT_LE(high, 1.025f);
  EXPECT_LT(low, 0.98f);  // the draws spread over the range rather than sitting at one value
  EXPECT_GT(high, 1.02f);

  // With both bounds equal only one pitch can be drawn. The bounds are changed after the manager
  // started, so they must be read at each play.
  Manager().lowPitch = 0.5f;
  Manager().highPitch = 0.5f;
  AudioManager::PlayOnce(pop, 1, true);
  EXPECT_EQ(audio.Plays().back().pitch, 0.5f);
}

TEST_F(ManagerTest, DelayedPlayWaitsInScaledTimeAndStandsStillAtScaleZero) {
  StartManager();
  auto pop = MakeClip("pop", 0.1);
  // Leaves a random pitch on the source, so that the delayed call's reset to 1 can be seen.
  AudioManager::PlayOnce(pop, 1, true);
  ASSERT_NE(Sfx().Pitch(), 1.0f);
  double asked = engine->GetTime().TimeSinceStart();
  AudioManager::PlayOnce(MakeClip("later", 0.1), 0.5f, false, 2.0f);
  EXPECT_EQ(Sfx().Pitch(), 1.0f);  // set at call time, not when it plays
  EXPECT_EQ(audio.CountOf("later"), 0);

  engine->GetTime().SetTimeScale(0);
  runner.StepSeconds(5);
  EXPECT_EQ(audio.CountOf("later"), 0);
  engine->GetTime().SetTimeScale(1);
  // The five seconds at scale zero count for nothing: 1.9 s falls short of the 2 s delay, and 0.15
  // s more makes 2.05 s.
  runner.StepSeconds(1.9);
  EXPECT_EQ(audio.CountOf("later"), 0);
  runner.StepSeconds(0.15);
  ASSERT_EQ(audio.CountOf("later"), 1);
  const auto* later = audio.LastPlayOf("later");
  EXPECT_FLOAT_EQ(later->volumeScale, 0.5f);
  // A delay can end only on a frame, so the play may come up to one frame late.
  EXPECT_NEAR(later->gameTime - asked, 2.0, Frame + 1e-6);
}

TEST_F(ManagerTest, DelayedPlayTakesThePitchTheSourceHasWhenItPlays) {
  StartManager();
  AudioManager::PlayOnce(MakeClip("later", 0.1), 1, false, 0.5f);
  // The delayed clip was asked for at pitch 1. This second play moves the shared source to 1.02
  // before the delay runs out, and the delayed clip takes that pitch.
  Manager().lowPitch = Manager().highPitch = 1.02f;
  AudioManager::PlayOnce(MakeClip("now", 0.1), 1, true);
  runner.StepSeconds(0.6);
  ASSERT_NE(audio.LastPlayOf("later"), nullptr);
  EXPECT_EQ(audio.LastPlayOf("later")->pitch, 1.02f);
}

TEST_F(ManagerTest, PlayRandomPicksEachClipOfTheList) {
  StartManager();
  Platform::Random::InitState(11);
  std::vector<Platform::AudioClipPtr> clips{MakeClip("a", 0.05), MakeClip("b", 0.05), MakeClip("c", 0.05)};
  for (int i = 0; i < 300; ++i) AudioManager::PlayRandom(clips, 0.8f);
  EXPECT_EQ(audio.Plays().size(), 300u);
  // An even choice gives about 100 plays each; the bound of 70 leaves room for uneven draws.
  for (const char* name : {"a", "b", "c"}) EXPECT_GT(audio.CountOf(name), 70) << name;
  EXPECT_FLOAT_EQ(audio.Plays()[0].volumeScale, 0.8f);
  EXPECT_EQ(audio.Plays()[0].pitch, 1.0f);
}

TEST_F(ManagerTest, PlayRandomWithAnEmptyListLogsAndPlaysNothing) {
  StartManager();
  AudioManager::PlayRandom({});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayRandom: the list of clips is empty"));
  EXPECT_TRUE(audio.Plays().empty());
}

TEST_F(ManagerTest, UiSoundPlaysOnTheUiGroupAndLeavesThePitch) {
  StartManager();
  // Unlike PlayOnce, PlayUiSound must not reset this pitch.
  Ui().SetPitch(1.2f);
  AudioManager::PlayUiSound(MakeClip("click", 0.05));
  ASSERT_EQ(audio.CountOf("click"), 1);
  EXPECT_EQ(audio.Plays()[0].group, "Ui");
  EXPECT_EQ(audio.Plays()[0].pitch, 1.2f);
  EXPECT_EQ(audio.Plays()[0].volumeScale, 1.0f);
}

// A table of every class-wide operation, each asked for before any manager exists.
TEST_F(ManagerTest, EveryOperationBeforeAnyManagerLogsAnErrorAndDoesNothing) {
  ASSERT_EQ(AudioManager::InstanceForTests(), nullptr);
  auto clip = MakeClip("pop", 0.1);
  // Each key is also the operation's name in the expected log message, so the two must match
  // letter for letter.
  std::map<std::string, std::function<void()>> operations{
      {"PlayOnce", [&] { AudioManager::PlayOnce(clip, 1, true, 0.5f); }},
      {"PlayRandom", [&] { AudioManager::PlayRandom({clip}); }},
      {"PlayUiSound", [&] { AudioManager::PlayUiSound(clip); }},
      {"PlayLoop", [&] { AudioManager::PlayLoop(clip); }},
      {"StopLoop", [&] { AudioManager::StopLoop(clip, 1.0f); }},
      {"PlayMusic", [&] { AudioManager::PlayMusic(clip, true); }},
      {"OverrideMusic", [&] { AudioManager::OverrideMusic(clip); }},
      {"PauseMusic", [&] { AudioManager::PauseMusic(); }},
  };
  for (const auto& [name, call] : operations) {
    // Cleared in each round, so the single error counted belongs to this operation.
    log.Clear();
    call();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioManager." + name + ": no AudioManager exists")) << name;
  }
  // Gives the half-second delay asked for in PlayOnce time to run out, in case a play had been
  // queued in spite of the error.
  runner.StepSeconds(1);
  EXPECT_TRUE(audio.Plays().empty());
}

TEST_F(ManagerTest, MuteSwitchesSetTheMixerFromSceneStartAndAtEveryChange) {
  // Set before the manager exists, so no change event can tell it; it has to read the switch when
  // it starts.
  Preferences::SetMuteSound(true);
  StartManager();
  EXPECT_EQ(Parameter("SfxVolume"), -80.0f);
  EXPECT_EQ(Parameter("MusicVolume"), 0.0f);

  AudioManager::PlayOnce(MakeClip("pop", 0.1));
  AudioManager::PlayUiSound(MakeClip("click", 0.1));
  // A muted play is still recorded. Only its gain is zero, because muting works on the mixer and
  // not by skipping the sound.
  EXPECT_EQ(audio.LastPlayOf("pop")->Gain(), 0.0f);
  EXPECT_EQ(audio.LastPlayOf("click")->Gain(), 0.0f);  // clicks sit under the effects volume

  auto hum = MakeClip("hum", 1);
  AudioManager::PlayLoop(hum);
  AudioManager::PlayMusic(MakeClip("tune", 10));
  runner.StepSeconds(AudioManager::MusicFadeInSeconds + 0.05);  // the music has swelled to full
  EXPECT_EQ(VoiceOf("hum")->gain, 0.0f);
  EXPECT_EQ(VoiceOf("tune")->gain, 1.0f);

  // No frame in between: the switch reaches the mixer, and what is playing, at once.
  Preferences::SetMuteSound(false);
  EXPECT_EQ(Parameter("SfxVolume"), 0.0f);
  EXPECT_EQ(VoiceOf("hum")->gain, 1.0f);
  Preferences::SetMuteMusic(true);
  EXPECT_EQ(Parameter("MusicVolume"), -80.0f);
  EXPECT_EQ(VoiceOf("tune")->gain, 0.0f);
  Preferences::SetMuteMusic(false);
  EXPECT_EQ(Parameter("MusicVolume"), 0.0f);
}

TEST_F(ManagerTest, ADisabledManagerStopsListeningToTheSwitches) {
  StartManager();
  Manager().SetBehaviourEnabled(false);
  Preferences::SetMuteSound(true);
  EXPECT_EQ(Parameter("SfxVolume"), 0.0f);
  Manager().SetBehaviourEnabled(true);
  // Asked for again after enabling: the check is about listening to changes, not about what
  // enabling does with the stored switch.
  Preferences::SetMuteSound(true);
  EXPECT_EQ(Parameter("SfxVolume"), -80.0f);
}

TEST_F(ManagerTest, SurvivesSceneLoadsAndASecondCopyDestroysItself) {
  StartManager();
  AudioManager* first = &Manager();
  AudioManager::PlayMusic(MakeClip("tune", 10));
  // The kept manager lives outside the active scene and survives the load, while the copy that
  // comes with the scene removes itself.
  engine->LoadSceneImmediate("Audio");
  runner.Step(2);
  EXPECT_EQ(AudioManager::InstanceForTests(), first);
  EXPECT_EQ(engine->ActiveScene().Find("Audio Manager"), nullptr);
  EXPECT_EQ(engine->KeptScene().FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_EQ(audio.PlayingCountOf("tune"), 1);  // the music went on through the load
  // One listener left means the second copy did not stay subscribed; the mute below still reaches
  // the mixer through the first.
  EXPECT_EQ(Preferences::MuteSoundEvent().ListenerCount(), 1u);

  Preferences::SetMuteMusic(true);
  EXPECT_EQ(Parameter("MusicVolume"), -80.0f);
}

TEST_F(ManagerTest, AManagerMadeAfterTheFirstIsGoneReplacesIt) {
  StartManager();
  // Destroying the manager clears both the instance and its listener within the call, which leaves
  // room for a new one to take over.
  engine->DestroyImmediate(Manager().GetGameObject());
  EXPECT_EQ(AudioManager::InstanceForTests(), nullptr);
  EXPECT_EQ(Preferences::MuteSoundEvent().ListenerCount(), 0u);
  StartManager();
  ASSERT_NE(AudioManager::InstanceForTests(), nullptr);
  AudioManager::PlayOnce(MakeClip("pop", 0.1));
  EXPECT_EQ(audio.CountOf("pop"), 1);
}

// Starts each test with a half-second hum already looping on its own source. The pointer is
// borrowed from the manager's objects, so it must not be used after the manager is gone. The clip
// is shorter than the one-second fades, so those fades can run to their end only because the
// source loops.
class FadeTest : public ManagerTest {
 protected:
  void SetUp() override {
    StartManager();
    AudioManager::PlayLoop(hum);
    source = SourceOf(hum);
    ASSERT_NE(source, nullptr);
  }
  Platform::AudioClipPtr hum = MakeClip("hum", 0.5);
  Platform::AudioSource* source = nullptr;
};

TEST_F(FadeTest, LoopSourceIsMadeOnceLoopingOnTheEffectsGroup) {
  EXPECT_TRUE(source->Loop());
  EXPECT_EQ(source->Output().GroupName(), "Sfx");
  AudioManager::StopLoop(hum);
  EXPECT_FALSE(source->IsPlaying());
  AudioManager::PlayLoop(hum);
  // A second source for the same clip would raise this count; PlayLoop has to reuse the one it
  // made.
  EXPECT_EQ(Sources().size(), 5u);
  runner.StepSeconds(2);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(FadeTest, FadeFallsLinearlyOverScaledTimeThenStopsAndReadsOne) {
  source->SetVolume(0.8f);
  AudioManager::StopLoop(hum, 1.0f);
  // The fade starts from the volume the source has, here 0.8, and makes no jump within the call.
  EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
  double t = 0;
  while (source->IsPlaying()) {
    runner.Step();
    t += Frame;
    ASSERT_LT(t, 1.1) << "the fade never ended";
    // The source returns to volume 1 when the fade ends, so the line below would no longer hold on
    // that frame.
    if (!source->IsPlaying()) break;
    // Halfway, after 30 frames, t is 0.5 and the volume should be 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(source->Volume(), 0.8 * (1 - t), 1e-4) << "at " << t;
    EXPECT_NEAR(VoiceOf("hum")->gain, source->Volume(), 1e-6);
  }
  EXPECT_NEAR(t, 1.0, Frame + 1e-6);
  // The volume is put back once the source is silent, so the next PlayLoop starts at full level.
  EXPECT_EQ(source->Volume(), 1.0f);
  EXPECT_FALSE(VoiceOf("hum"));
}

TEST_F(FadeTest, FadeStandsStillAtTimeScaleZero) {
  AudioManager::StopLoop(hum, 1.0f);
  runner.Step(30);
  float reached = source->Volume();
  engine->GetTime().SetTimeScale(0);
  runner.Step(120);
  EXPECT_EQ(source->Volume(), reached);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(FadeTest, ASecondFadeStopsTheFirstAndStartsWhereItWas) {
  AudioManager::StopLoop(hum, 1.0f);
  runner.Step(30);
  float reached = source->Volume();
  EXPECT_NEAR(reached, 0.5f, 0.01f);
  AudioManager::StopLoop(hum, 1.0f);
  EXPECT_EQ(source->Volume(), reached);
  runner.Step(1);
  // The new fade runs its own full second from about 0.5, so one frame takes off a sixtieth of
  // that, not of 1.
  EXPECT_NEAR(source->Volume(), reached * (1 - Frame), 1e-4);
  runner.Step(40);  // past where the first fade would have stopped the source
  EXPECT_TRUE(source->IsPlaying());
  // The first fade would have ended 60 frames after it began, and this is frame 71. The second is
  // 41 frames in, so about 0.5 * 19/60 = 0.16 is left.
  EXPECT_NEAR(source->Volume(), reached * (1 - 41 * Frame), 1e-4);
  // Makes 62 frames of the second fade, just past its 60.
  runner.Step(21);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Volume(), 1.0f);
}

TEST_F(FadeTest, PlayLoopDuringAFadeDoesNotCancelIt) {
  AudioManager::StopLoop(hum, 0.5f);
  // Half of the 30-frame fade, so the volume is near 0.5 when PlayLoop is called; the 17 frames
  // below carry the same fade past its end.
  runner.Step(15);
  AudioManager::PlayLoop(hum);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_LT(source->Volume(), 0.6f);
  runner.Step(17);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Volume(), 1.0f);
}

TEST_F(FadeTest, AFadeOfZeroStopsWithinTheCall) {
  source->SetVolume(0.3f);
  // No frame is stepped before the checks, so the stop and the volume reset must both happen
  // inside StopLoop.
  AudioManager::StopLoop(hum, 0.0f);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Volume(), 1.0f);
}

TEST_F(ManagerTest, StopLoopOfANeverLoopedClipMakesAStoppedSource) {
  StartManager();
  auto never = MakeClip("never", 1);
  // Stopping looks up the clip's source in the same way as playing and makes one if there is none.
  // The fade then has nothing playing to act on, and no error is logged.
  AudioManager::StopLoop(never, 0.5f);
  auto* source = SourceOf(never);
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->Loop());
  EXPECT_FALSE(source->IsPlaying());
  runner.StepSeconds(1);
  EXPECT_EQ(audio.CountOf("never"), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ManagerTest, PlayMusicKeepsRestartsOrSwitches) {
  StartManager();
  auto a = MakeClip("a", 10), b = MakeClip("b", 10);
  AudioManager::PlayMusic(a);
  runner.StepSeconds(1);
  // Asking for the clip that already plays leaves it alone: no second play is recorded and the
  // position runs on.
  AudioManager::PlayMusic(a);
  EXPECT_EQ(audio.CountOf("a"), 1);
  EXPECT_NEAR(VoiceOf("a")->position, 1.0, 0.05);  // undisturbed

  // The second argument forces a restart, seen as a second recorded play with the position back at
  // zero.
  AudioManager::PlayMusic(a, true);
  EXPECT_EQ(audio.CountOf("a"), 2);
  EXPECT_EQ(VoiceOf("a")->position, 0.0);
  EXPECT_TRUE(audio.LastPlayOf("a")->loop);
  EXPECT_EQ(audio.LastPlayOf("a")->group, "Music");

  runner.StepSeconds(0.5);
  AudioManager::PlayMusic(b);
  EXPECT_FALSE(VoiceOf("a"));
  EXPECT_EQ(VoiceOf("b")->position, 0.0);
  EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(ManagerTest, OverrideMusicPausesTheMusicAndEndingItResumes) {
  StartManager();
  auto a = MakeClip("a", 10), c = MakeClip("c", 10);
  AudioManager::PlayMusic(a);
  runner.StepSeconds(1);
  AudioManager::OverrideMusic(c);
  EXPECT_TRUE(VoiceOf("a")->paused);
  EXPECT_TRUE(OverrideMusic().IsPlaying());
  EXPECT_EQ(audio.LastPlayOf("c")->group, "Music");
  runner.StepSeconds(2);

  // A null clip ends the override: its voice goes and the paused music resumes.
  AudioManager::OverrideMusic(nullptr);
  EXPECT_FALSE(VoiceOf("c"));
  ASSERT_TRUE(VoiceOf("a"));
  EXPECT_FALSE(VoiceOf("a")->paused);
  // Two seconds of override passed, yet the position is still 1.0, so the music did not run on
  // silently underneath.
  EXPECT_NEAR(VoiceOf("a")->position, 1.0, 0.05);  // from where it paused
  EXPECT_EQ(audio.CountOf("a"), 1);
}

TEST_F(ManagerTest, PauseMusicThenPlayMusicResumes) {
  StartManager();
  auto a = MakeClip("a", 10);
  AudioManager::PlayMusic(a);
  runner.StepSeconds(1);
  AudioManager::PauseMusic();
  EXPECT_FALSE(Music().IsPlaying());
  runner.StepSeconds(1);
  AudioManager::PlayMusic(a);
  EXPECT_TRUE(Music().IsPlaying());
  // One recorded play in all shows that the paused voice went on instead of a new one starting.
  EXPECT_EQ(audio.CountOf("a"), 1);
}

TEST_F(ManagerTest, AManagerWithoutAMixerLogsOnceAndStillPlays) {
  // This manager is created without a mixer being set, unlike those from StartManager.
  engine->RegisterScene(
      "Bare", [](Platform::Scene& scene) { scene.CreateObject("Bare Manager").AddComponent<AudioManager>(); });
  engine->LoadSceneImmediate("Bare");
  runner.Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no mixer"));
  Preferences::SetMuteSound(true);
  AudioManager::PlayOnce(MakeClip("pop", 0.1));
  EXPECT_EQ(audio.LastPlayOf("pop")->group, "");
  // The mute change and the play both happen without a mixer, and neither adds a second error.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ManagerTest, TheMusicStepsBackAFewDecibelsUnderAnEffectAndComesBack) {
  StartManager();
  AudioManager::PlayMusic(MakeClip("tune", 10));
  runner.StepSeconds(1);
  auto duck = [&] {
    // Starts at a value the duck should never have, so a failed read is not taken for 0, the level
    // of no ducking.
    float value = 1;
    EXPECT_TRUE(Manager().mixer->GetFloat(AudioManager::MusicDuckParameter, value));
    return value;
  };
  ASSERT_EQ(duck(), 0.0f);
  constexpr double EffectSeconds = 0.5;
  AudioManager::PlayOnce(MakeClip("chime", EffectSeconds));
  runner.StepSeconds(0.1);  // past the attack
  EXPECT_LE(duck(), -3.0f) << "the music does not step back under the effect";
  EXPECT_GE(duck(), -8.0f) << "the music steps back by more than a few decibels";
  // Now 0.6 s after the effect began and 0.1 s after it ended, so the music need only be on its
  // way back; half a second later it must be exactly at 0.
  runner.StepSeconds(EffectSeconds);
  EXPECT_GT(duck(), -5.0f) << "the music does not come back once the effect is over";
  runner.StepSeconds(0.5);
  EXPECT_EQ(duck(), 0.0f) << "the music is not back to full";
}

TEST_F(ManagerTest, MusicStartsFromSilenceAndSwellsToFull) {
  StartManager();
  AudioManager::PlayMusic(MakeClip("tune", 10));
  EXPECT_EQ(audio.LastPlayOf("tune")->volume, 0.0f) << "the music's first sample is heard at full volume";
  float last = 0;
  // Twelve frames are 0.2 s. The volume may hold or rise from one frame to the next but must not
  // dip.
  for (int f = 0; f < 12; ++f) {
    runner.Step();
    EXPECT_GE(Music().Volume(), last) << "frame " << f;
    last = Music().Volume();
  }
  EXPECT_GT(last, 0.0f);
  runner.StepSeconds(AudioManager::MusicFadeInSeconds);
  EXPECT_EQ(Music().Volume(), 1.0f);
}

}  // namespace
