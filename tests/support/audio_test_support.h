#pragma once
// Clips and a manager scene for the sound tests: an engine in a temp data folder with a
// recording sound output, the game's mixer and a scene "Audio" that holds one AudioManager.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/backends/headless/headless_runner.h"
#include "platform/backends/headless/recording_audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "support/platform_fixtures.h"

namespace AudioTests {

// A sine tone, so the same clips can be heard through a real backend.
inline Platform::AudioClipPtr MakeClip(const std::string& name, double seconds, float amplitude = 0.5f,
                                       int sampleRate = 8000, double hz = 440.0) {
  auto clip = std::make_shared<Platform::AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  clip->channels = 1;
  auto frames = static_cast<std::size_t>(std::lround(seconds * sampleRate));
  clip->samples.resize(frames);
  for (std::size_t i = 0; i < frames; ++i)
    clip->samples[i] = Platform::ToPcm16(
        amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate)));
  return clip;
}

class ManagerTest : public ::testing::Test {
 protected:
  static constexpr double Frame = 1.0 / 60.0;

  ManagerTest() {
    engine->SetAudio(&audio);
    engine->RegisterScene("Audio", [this](Platform::Scene& scene) {
      auto& manager = scene.CreateObject("Audio Manager").AddComponent<Audio::AudioManager>();
      manager.mixer = mixer;
    });
  }

  Platform::EngineConfig Config() const {
    Platform::EngineConfig config;
    config.dataDir = folder / "data";
    config.assetsDir = folder / "assets";
    return config;
  }

  // Loads "Audio" and runs its first frame, where the manager's Start applies the switches.
  void StartManager() {
    engine->LoadSceneImmediate("Audio");
    runner.Step();
  }

  Audio::AudioManager& Manager() { return *Audio::AudioManager::InstanceForTests(); }

  // The manager's sources in the order it made them: ui, sfx, music, override, then loops.
  std::vector<Platform::AudioSource*> Sources() {
    std::vector<Platform::AudioSource*> sources;
    for (const auto& c : Manager().GetGameObject().Components())
      if (auto* s = c->As<Platform::AudioSource>()) sources.push_back(s);
    return sources;
  }
  Platform::AudioSource& Ui() { return *Sources().at(0); }
  Platform::AudioSource& Sfx() { return *Sources().at(1); }
  Platform::AudioSource& Music() { return *Sources().at(2); }
  Platform::AudioSource& OverrideMusic() { return *Sources().at(3); }
  Platform::AudioSource* SourceOf(const Platform::AudioClipPtr& clip) {
    auto sources = Sources();
    for (std::size_t i = 4; i < sources.size(); ++i)
      if (sources[i]->Clip() == clip) return sources[i];
    return nullptr;
  }

  // The voice of the clip that is sounding or paused, or null.
  std::optional<Platform::Backends::VoiceState> VoiceOf(const std::string& clip) {
    for (const auto& v : audio.Voices())
      if (v.clip == clip) return v;
    return std::nullopt;
  }

  float Parameter(const std::string& name) {
    float value = 12345;
    EXPECT_TRUE(mixer->GetFloat(name, value)) << name;
    return value;
  }

  TestSupport::TempFolder folder;
  Platform::LogCapture log;
  Platform::Backends::RecordingAudio audio;  // outlives the engine, whose sources stop on it
  std::shared_ptr<Platform::AudioMixer> mixer = Platform::AudioMixer::CreateGameMixer();
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>(Config());
  Platform::Backends::HeadlessRunner runner{*engine, Frame};
};

}  // namespace AudioTests
