/*
 * Plays a burst and a sound when enabled, or switches its own object off again when hints have
 * cost the star.
 */
#include "ui/ingame/star.h"

#include "audio/audio_manager.h"
#include "hints/hint_manager.h"
#include "platform/game_object.h"
#include "platform/particle_system.h"

namespace UI::InGame {

void Star::OnEnable() {
  // With 2 hints used, ids 0 and 1 switch off and id 2 still appears.
  if (id < Gameplay::HintManager::HintsUsed) {
    GetGameObject().SetActive(false);
    return;
  }
  ParticleBurst();
  Audio::AudioManager::PlayOnce(AppearanceSound, SoundVolume);
}

void Star::ShowStar() {
  ParticleBurst();
  Audio::AudioManager::PlayOnce(AppearanceSound, SoundVolume);
}

void Star::ParticleBurst() {
  if (particles) particles->Play();
  if (particles2) particles2->Play();
}

}  // namespace UI::InGame
