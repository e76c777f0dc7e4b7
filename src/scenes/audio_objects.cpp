/*
 * Gives a scene its audio as two objects: the manager with a mixer of its own, and the component
 * that names the scene's music.
 */
#include "scenes/audio_objects.h"

#include "audio/audio_manager.h"
#include "audio/scene_music.h"
#include "platform/audio_mixer.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "scenes/game_sounds.h"

namespace Scenes {

void BuildAudioObjects(Platform::Scene& scene) {
  Platform::GameObject& object = scene.CreateObject("Audio Manager");
  auto& manager = object.AddComponent<Audio::AudioManager>();
  manager.mixer = Platform::AudioMixer::CreateGameMixer();

  // Kept off the manager's object, so removing a duplicate manager does not take this scene's
  // track with it.
  Platform::GameObject& music = scene.CreateObject("Music");
  music.AddComponent<Audio::SceneMusic>().music = GameSounds::Get("music_loop");
}

}  // namespace Scenes
