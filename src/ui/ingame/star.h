#pragma once
#include "platform/audio_clip.h"
#include "platform/component.h"

namespace Platform {
class ParticleSystem;
}

namespace UI::InGame {

// One win star: shows with a burst and a sound when activated, unless it was not earned.
class Star : public Platform::Component {
 public:
  static constexpr float SoundVolume = 0.5f;

  Platform::ParticleSystem* particles = nullptr;
  Platform::ParticleSystem* particles2 = nullptr;
  int id = 0;
  Platform::AudioClipPtr AppearanceSound;

  void ShowStar();
  void ParticleBurst();

 protected:
  void OnEnable() override;
};

}  // namespace UI::InGame
