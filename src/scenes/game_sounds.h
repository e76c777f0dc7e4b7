#pragma once
#include <string>

#include "platform/audio_clip.h"

namespace Platform {
class Resources;
}

namespace Scenes {

// The game's sound clips by name ("piece_pop", "music_loop", ...), loaded once from Sounds/.
// A clip that cannot be loaded is logged once and stays silent.
class GameSounds {
 public:
  static Platform::AudioClipPtr Get(const std::string& name);
  static void SetResources(const Platform::Resources* resources);
};

}  // namespace Scenes
