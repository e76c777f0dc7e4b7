// Through the real OpenAL backend: what the game plays ends up in a WAV that can be measured.
#include <gtest/gtest.h>

#ifdef TESSEL_HAVE_OPENAL

#include "platform/backends/openal/openal_audio.h"
#include "platform/wav_file.h"
#include "support/audio_test_support.h"

namespace {

using AudioTests::MakeClip;
using Platform::AudioMixer;
using Platform::AudioSource;
using Platform::WavAudio;
using Platform::Backends::OpenAlAudio;

constexpr double Frame = 1.0 / 60.0;
constexpr int Rate = 44100;

// Level of the stereo frames in [from, to) seconds.
double PeakBetween(const WavAudio& wav, double from, double to) {
  // Samples are interleaved, so the time is cut to a whole frame before multiplying by the
  // channels. At 44100 Hz stereo, 0.25 s is frame 11025 and sample 22050, a left one; multiplying
  // first could start the span on a right sample.
  auto first = static_cast<std::size_t>(from * wav.SampleRate) * wav.Channels;
  auto last = std::min(wav.Samples.size(), static_cast<std::size_t>(to * wav.SampleRate) * wav.Channels);
  // A window without samples counts as far quieter than any level compared here, and no empty span
  // reaches PeakDbfs.
  if (first >= last) return -1e9;
  return Platform::PeakDbfs(std::span<const float>(wav.Samples.data() + first, last - first));
}

// Seconds of the first sample above the level, or -1.
double Onset(const WavAudio& wav, float above) {
  // The index counts interleaved samples, and the whole-number division turns it into a frame: in
  // stereo, samples 22050 and 22051 both give frame 11025, or 0.25 s.
  for (std::size_t i = 0; i < wav.Samples.size(); ++i)
    if (std::abs(wav.Samples[i]) > above) return static_cast<double>(i / wav.Channels) / wav.SampleRate;
  return -1;
}

// An engine with one speaker routed to the game mixer's effects, sounding through OpenAL.
class OpenAlRun {
 public:
  explicit OpenAlRun(OpenAlAudio& system) {
    // The engine is built from the config, so the data folder has to be set before it.
    config.dataDir = folder / "data";
    engine = std::make_unique<Platform::Engine>(config);
    engine->SetAudio(&system);
    auto& speaker = engine->ActiveScene().CreateObject("Speaker");
    source = &speaker.AddComponent<AudioSource>();
    source->SetOutput(mixer, mixer->FindMatchingGroups("Sfx").at(0));
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Frame(Frame);
  }

  // Members go away in reverse order, so the engine is gone before the mixer, the config and the
  // folder that holds its data.
  TestSupport::TempFolder folder;
  Platform::EngineConfig config;
  std::shared_ptr<AudioMixer> mixer = AudioMixer::CreateGameMixer();
  std::unique_ptr<Platform::Engine> engine;
  // Borrowed from the engine's scene; not valid once the engine is gone.
  AudioSource* source = nullptr;
};

class OpenAlRender : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    system = OpenAlAudio::OpenWaveRender(wavFile, Rate, &error);
    // A skip in SetUp also keeps the test body from running, so no test meets the null run.
    if (!system) GTEST_SKIP() << "OpenAL cannot render here: " << error;
    run = std::make_unique<OpenAlRun>(*system);
  }
  // Ends the run and reads what it rendered.
  WavAudio Finish() {
    // The engine was given a plain pointer to the system, so it ends before the system closes. The
    // WAV is read only after Close has reported success or failure.
    run.reset();
    std::string error;
    EXPECT_TRUE(system->Close(&error)) << error;
    return Platform::ReadWav(wavFile);
  }

  // The order matters twice: wavFile is built from folder, and run is destroyed before the system
  // it plays through, even when a test never calls Finish.
  TestSupport::TempFolder folder;
  std::filesystem::path wavFile = folder / "render.wav";
  std::unique_ptr<OpenAlAudio> system;
  std::unique_ptr<OpenAlRun> run;
};

TEST_F(OpenAlRender, ASoundIsHeardAtItsFrameAndForItsLength) {
  run->Step(15);  // 0.25 s of silence first
  run->source->PlayOneShot(MakeClip("tone", 0.25, 0.5f, 22050));
  EXPECT_TRUE(run->source->IsPlaying());
  run->Step(14);
  EXPECT_TRUE(run->source->IsPlaying());
  // After 14 frames 0.233 s of the 0.25 s clip have passed; three more make 0.283 s, just past its
  // end.
  run->Step(3);
  EXPECT_FALSE(run->source->IsPlaying());  // the device said the clip has played out
  EXPECT_EQ(system->ActiveVoiceCount(), 0);
  run->Step(13);
  EXPECT_NEAR(system->RenderedSeconds(), 45 * Frame, 1.0 / Rate);
  WavAudio wav = Finish();

  EXPECT_EQ(wav.SampleRate, Rate);
  EXPECT_EQ(wav.Channels, 2);
  EXPECT_NEAR(wav.Seconds(), 0.75, 0.001);
  EXPECT_NEAR(Onset(wav, 0.01f), 0.25, 0.01);
  // The tone fills 0.25 to 0.5 s. The measured windows stop short of both edges, so a slightly
  // early or late start does not spill into them.
  EXPECT_LT(PeakBetween(wav, 0, 0.24), -90.0);
  // The clip's own level, less the output's headroom.
  EXPECT_NEAR(PeakBetween(wav, 0.26, 0.49), 20 * std::log10(0.5) + OpenAlAudio::OutputHeadroomDecibels, 0.1);
  EXPECT_LT(PeakBetween(wav, 0.52, 0.75), -60.0);
}

TEST_F(OpenAlRender, MutedEffectsStaySilent) {
  run->mixer->SetFloat("SfxVolume", -80);
  run->source->PlayOneShot(MakeClip("tone", 0.25, 1.0f));
  run->Step(30);
  WavAudio wav = Finish();
  EXPECT_LT(Platform::PeakDbfs(wav.Samples), -60.0);
}

TEST_F(OpenAlRender, MuteReachesASoundAlreadyPlayingAndSoDoesUnmute) {
  run->source->SetClip(MakeClip("hum", 0.2, 0.5f));
  run->source->SetLoop(true);
  run->source->Play();
  run->Step(30);
  run->mixer->SetFloat("SfxVolume", -80);
  run->Step(30);
  // -6.0206 dB is 20 * log10(0.5), so the hum should return at half its first amplitude.
  run->mixer->SetFloat("SfxVolume", -6.0206f);
  run->Step(30);
  WavAudio wav = Finish();
  // Each phase lasts 30 frames, or 0.5 s, and each window leaves out 0.05 s at both ends, where
  // the level may still be changing.
  double loud = PeakBetween(wav, 0.05, 0.45);
  EXPECT_GT(loud, -12.0);
  EXPECT_LT(PeakBetween(wav, 0.55, 0.95), -60.0);
  EXPECT_NEAR(PeakBetween(wav, 1.05, 1.45), loud - 6.02, 0.5);
}

TEST_F(OpenAlRender, PauseHoldsTheVoiceSilentAndPlayResumesIt) {
  run->source->SetClip(MakeClip("tone", 0.5, 0.5f));
  run->source->Play();
  run->Step(12);
  run->source->Pause();
  // The tone sounds for 0.2 s, rests for 0.5 s and resumes at 0.7 s, so its last 0.3 s end at 1.0
  // s. The windows below follow these times.
  run->Step(30);
  EXPECT_FALSE(run->source->IsPlaying());
  run->source->Play();
  EXPECT_TRUE(run->source->IsPlaying());
  run->Step(24);  // the remaining 0.3 s and a little
  EXPECT_FALSE(run->source->IsPlaying());
  WavAudio wav = Finish();
  EXPECT_GT(PeakBetween(wav, 0.02, 0.18), -12.0);
  EXPECT_LT(PeakBetween(wav, 0.22, 0.68), -60.0);
  EXPECT_GT(PeakBetween(wav, 0.72, 0.98), -12.0);
  EXPECT_LT(PeakBetween(wav, 1.02, 1.1), -60.0);
}

TEST_F(OpenAlRender, OverlappingOneShotsAllSound) {
  auto tone = MakeClip("tone", 0.25, 0.2f);
  run->source->PlayOneShot(tone);
  // Half a second lets the first 0.25 s tone end, so it neither counts as a voice nor adds to the
  // three that follow.
  run->Step(30);
  // No frame passes between the three starts, so they run in phase and their amplitudes add: 3 *
  // 0.2 = 0.6, still below full scale.
  for (int i = 0; i < 3; ++i) run->source->PlayOneShot(tone);
  EXPECT_EQ(system->ActiveVoiceCount(), 3);
  run->Step(30);
  WavAudio wav = Finish();
  // Three in phase are three times one: +9.5 dB.
  EXPECT_NEAR(PeakBetween(wav, 0.52, 0.7) - PeakBetween(wav, 0.02, 0.2), 20 * std::log10(3.0), 0.5);
}

TEST(OpenAlAudio, ABadWavPathIsReportedWhenClosing) {
  std::string error;
  auto system = OpenAlAudio::OpenWaveRender("/proc/no-such-dir/out.wav", Rate, &error);
  if (!system) GTEST_SKIP() << "OpenAL cannot render here: " << error;
  // Renders a tenth of a second without an engine, so there is sound to write when Close meets the
  // bad path.
  system->EndFrame(0.1);
  Platform::LogCapture log;
  EXPECT_FALSE(system->Close(&error));
  EXPECT_NE(error.find("/proc/no-such-dir/out.wav"), std::string::npos) << error;
}

}  // namespace

#else

TEST(OpenAlAudio, RendersTheMixToAWav) { GTEST_SKIP() << "built without OpenAL (pkg-config openal not found)"; }

#endif
