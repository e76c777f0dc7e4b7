#pragma once
#include "platform/event.h"

namespace Misc {

// The player's two sound switches, kept only in the engine's settings store (so the store is
// the one copy of them). Every write raises its event, also when the value does not change.
class Preferences {
 public:
  static constexpr const char* MuteMusicKey = "Mute Music";
  static constexpr const char* MuteSoundKey = "Mute Sound";
  static constexpr const char* VibrationKey = "Vibration";

  static bool MuteMusic() { return GetFlag(MuteMusicKey); }
  static void SetMuteMusic(bool value);
  static bool MuteSound() { return GetFlag(MuteSoundKey); }
  static void SetMuteSound(bool value);

  // On unless the player switched it off (where the device can vibrate at all).
  static bool Vibration();
  static void SetVibration(bool value);

  // Parameterless: a listener reads the switch again to learn its state.
  static Platform::Event<>& MuteMusicEvent();
  static Platform::Event<>& MuteSoundEvent();

 private:
  // Only a stored 1 reads as true; an absent key reads as 0.
  static bool GetFlag(const char* key);
  static void SetFlag(const char* key, bool value);
};

}  // namespace Misc
