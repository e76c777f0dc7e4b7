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
  // A clip made by the program rather than read from Sounds/ (the web build synthesises its
  // music after the first frame). Providing a name again fills the same clip in place, so
  // everything holding it hears the new samples from its next play. The samples are moved in:
  // the music is megabytes, kept once.
  static void Provide(const std::string& name, Platform::AudioClip made);
};

}  // namespace Scenes
