/*
 * Passes the scene's clip to AudioManager::PlayMusic at start, or only logs a warning when none is
 * set.
 */
#include "audio/scene_music.h"

#include "audio/audio_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace Audio {

void SceneMusic::Start() {
  if (!music) {
    Platform::Log::Warning(GetGameObject().Name() + " has no music", &GetGameObject());
    return;
  }
  AudioManager::PlayMusic(music);
}

}  // namespace Audio
