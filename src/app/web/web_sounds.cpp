#include "app/web/web_sounds.h"

#include <cstddef>
#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "audio/scene_music.h"
#include "audio/synthesis/sound_library.h"
#include "platform/audio_clip.h"
#include "platform/engine.h"
#include "scenes/game_sounds.h"

namespace App {
namespace {
using Clock = std::chrono::steady_clock;

std::size_t nextSound = 0;
std::unique_ptr<Audio::Synthesis::RenderJob> job;  // the sound being made in steps

// The scene asked for its music while the clip was empty: ask again.
void RestartSceneMusic(const Platform::AudioClipPtr& clip) {
  Platform::Engine* engine = Platform::Engine::Current();
  auto* sceneMusic = engine ? engine->FindObjectOfType<Audio::SceneMusic>() : nullptr;
  if (sceneMusic && sceneMusic->music == clip) Audio::AudioManager::PlayMusic(clip, true);
}

void Provide(const Audio::Synthesis::SoundDefinition& sound, Audio::Synthesis::Samples samples) {
  Platform::AudioClip clip;
  clip.sampleRate = Audio::Synthesis::SampleRate;
  clip.samples = Platform::ToPcm16(samples);
  std::string name(sound.Name);
  Scenes::GameSounds::Provide(name, clip);
  if (sound.Loops) RestartSceneMusic(Scenes::GameSounds::Get(name));
}
}  // namespace

void ReserveSounds() {
  for (const auto& sound : Audio::Synthesis::SoundLibrary()) Scenes::GameSounds::Provide(std::string(sound.Name), {});
  nextSound = 0;
  job.reset();
}

bool SynthesiseFor(std::chrono::microseconds budget) {
  auto library = Audio::Synthesis::SoundLibrary();
  Clock::time_point until = Clock::now() + budget;
  while (nextSound < library.size()) {
    const auto& sound = library[nextSound];
    if (!job && sound.StartRender) job = sound.StartRender();
    if (job) {
      auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now());
      if (job->RunFor(std::max(left, std::chrono::microseconds(0)))) return true;
      Provide(sound, job->Take());
      job.reset();
    } else {
      Provide(sound, sound.Render());
    }
    ++nextSound;
    if (Clock::now() >= until) break;
  }
  return nextSound < library.size();
}

}  // namespace App
