#pragma once
#include "platform/audio_clip.h"
#include "platform/component.h"

namespace Audio {

// Starts the scene's music when the scene starts. The same clip already playing carries on
// undisturbed, so reloading a scene does not restart its music.
class SceneMusic : public Platform::Component {
 public:
  Platform::AudioClipPtr music;

 protected:
  void Start() override;
};

}  // namespace Audio
