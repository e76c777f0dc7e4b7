/*
 * Reads and writes the player's switches as 1 or 0 in the current engine's settings store. Nothing
 * is cached here, so each read asks the store again; without an engine, reads give false and
 * writes are dropped.
 */
#include "progress/preferences.h"

#include <string>

#include "platform/engine.h"
#include "platform/log.h"

namespace Misc {

Platform::Event<>& Preferences::MuteMusicEvent() {
  static Platform::Event<> event;
  return event;
}

Platform::Event<>& Preferences::MuteSoundEvent() {
  static Platform::Event<> event;
  return event;
}

void Preferences::SetMuteMusic(bool value) {
  // Stored before the event is raised, so a listener that reads the switch again gets the new
  // value.
  SetFlag(MuteMusicKey, value);
  MuteMusicEvent().Raise();
}

void Preferences::SetMuteSound(bool value) {
  SetFlag(MuteSoundKey, value);
  MuteSoundEvent().Raise();
}

bool Preferences::Vibration() {
  Platform::Engine* engine = Platform::Engine::Current();
  // Unlike in GetFlag, an absent key reads as 1 here, and any stored value but 0 means on.
  return engine && engine->Settings().GetInt(VibrationKey, 1) != 0;
}

void Preferences::SetVibration(bool value) { SetFlag(VibrationKey, value); }

bool Preferences::GetFlag(const char* key) {
  Platform::Engine* engine = Platform::Engine::Current();
  if (!engine) {
    Platform::Log::Error(std::string("Preferences: no engine to read \"") + key + "\" from; it reads as off");
    return false;
  }
  return engine->Settings().GetInt(key, 0) == 1;
}

void Preferences::SetFlag(const char* key, bool value) {
  Platform::Engine* engine = Platform::Engine::Current();
  if (!engine) {
    Platform::Log::Error(std::string("Preferences: no engine to store \"") + key + "\" in; the switch is not kept");
    return;
  }
  engine->Settings().SetInt(key, value ? 1 : 0);
}

}  // namespace Misc
