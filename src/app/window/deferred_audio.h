#pragma once
#include <map>

#include "platform/audio_system.h"

namespace App {

// Stands in for the sound device until it is opened, so opening it (slow in a browser) can wait
// until the first frame is shown. Loops asked for before then (the music) start on the device
// when it comes; one-shots asked for before then are not heard.
class DeferredAudio : public Platform::AudioSystem {
 public:
  // The device must outlive this; nullptr leaves the game silent.
  void Attach(Platform::AudioSystem* device);
  bool Attached() const { return device != nullptr; }

  Platform::VoiceId StartVoice(const Platform::VoiceStart& start) override;
  void UpdateVoice(Platform::VoiceId voice, const Platform::VoiceSettings& settings) override;
  void PauseVoice(Platform::VoiceId voice) override;
  void ResumeVoice(Platform::VoiceId voice) override;
  void StopVoice(Platform::VoiceId voice) override;
  bool IsVoicePlaying(Platform::VoiceId voice) const override;
  void EndFrame(double unscaledSeconds) override;

 private:
  struct WaitingLoop {
    Platform::VoiceStart start;
    bool paused = false;
  };
  Platform::VoiceId DeviceVoice(Platform::VoiceId voice) const;

  Platform::AudioSystem* device = nullptr;
  Platform::VoiceId nextVoice = 1;
  std::map<Platform::VoiceId, WaitingLoop> waiting;  // loops asked for before the device
  struct DeviceVoiceState {
    Platform::VoiceId id = 0;
    bool paused = false;  // kept while paused: the device calls a paused voice not playing
  };
  std::map<Platform::VoiceId, DeviceVoiceState> onDevice;
};

}  // namespace App
