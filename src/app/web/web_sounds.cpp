#include "app/web/web_sounds.h"

#include "audio/audio_manager.h"
#include "audio/scene_music.h"
#include "audio/synthesis/sound_library.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/wav_file.h"
#include "scenes/game_sounds.h"

namespace App {
namespace {
constexpr const char* MusicName = "music_loop";
}  // namespace

bool SynthesiseEffects(const std::filesystem::path& assetsDir, std::string& error) {
  for (const auto& sound : Audio::Synthesis::SoundLibrary()) {
    if (sound.Name == MusicName) continue;
    Platform::WavAudio audio{Audio::Synthesis::SampleRate, 1, sound.Render()};
    try {
      Platform::WriteWav(assetsDir / "Sounds" / (std::string(sound.Name) + ".wav"), audio);
    } catch (const Platform::WavError& e) {
      error = e.what();
      return false;
    }
  }
  return true;
}

void ReserveMusic() { Scenes::GameSounds::Provide(MusicName, Platform::AudioClip{}); }

void SynthesiseMusic() {
  const auto* music = Audio::Synthesis::FindSound(MusicName);
  if (!music) {
    Platform::Log::Error(std::string("No sound named ") + MusicName + " to synthesise; the game plays without music");
    return;
  }
  Platform::AudioClip clip;
  clip.sampleRate = Audio::Synthesis::SampleRate;
  clip.samples = music->Render();
  Scenes::GameSounds::Provide(MusicName, clip);
  // The scene asked for its music while the clip was empty: ask again.
  Platform::Engine* engine = Platform::Engine::Current();
  auto* sceneMusic = engine ? engine->FindObjectOfType<Audio::SceneMusic>() : nullptr;
  if (sceneMusic && sceneMusic->music == Scenes::GameSounds::Get(MusicName)) Audio::AudioManager::PlayMusic(sceneMusic->music, true);
}

}  // namespace App
