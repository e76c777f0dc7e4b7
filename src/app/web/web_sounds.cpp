#include "app/web/web_sounds.h"

#include <cstddef>
#include <string>

#include "audio/audio_manager.h"
#include "audio/scene_music.h"
#include "audio/synthesis/sound_library.h"
#include "platform/engine.h"
#include "scenes/game_sounds.h"

namespace App {
namespace {
std::size_t nextSound = 0;

// The scene asked for its music while the clip was empty: ask again.
void RestartSceneMusic(const Platform::AudioClipPtr& clip) {
  Platform::Engine* engine = Platform::Engine::Current();
  auto* sceneMusic = engine ? engine->FindObjectOfType<Audio::SceneMusic>() : nullptr;
  if (sceneMusic && sceneMusic->music == clip) Audio::AudioManager::PlayMusic(clip, true);
}
}  // namespace

void ReserveSounds() {
  for (const auto& sound : Audio::Synthesis::SoundLibrary()) Scenes::GameSounds::Provide(std::string(sound.Name), {});
  nextSound = 0;
}

bool SynthesiseNextSound() {
  auto library = Audio::Synthesis::SoundLibrary();
  if (nextSound >= library.size()) return false;
  const auto& sound = library[nextSound++];
  Platform::AudioClip clip;
  clip.sampleRate = Audio::Synthesis::SampleRate;
  clip.samples = Platform::ToPcm16(sound.Render());
  std::string name(sound.Name);
  Scenes::GameSounds::Provide(name, clip);
  if (sound.Loops) RestartSceneMusic(Scenes::GameSounds::Get(name));
  return nextSound < library.size();
}

}  // namespace App
