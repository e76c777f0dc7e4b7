#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio_system.h"

namespace Platform::Backends {

// The audio system over OpenAL 1.1: one buffer per clip (uploaded on first play), a pool of AL
// sources for the voices, gains set from the mixer every EndFrame so a mute switch reaches
// sounds already playing.
class OpenAlAudio : public AudioSystem {
 public:
  static constexpr int DefaultMaxVoices = 32;
  // The sounds add up: the output keeps this much below full scale, so the mix peaks under -1 dBFS.
  static constexpr float OutputHeadroomDecibels = -3.0f;

  // The named output device, or the default one; null, with the reason, when none opens.
  static std::unique_ptr<OpenAlAudio> OpenDevice(const std::string& deviceName = "", std::string* error = nullptr);
  // Mixes the sound itself (ALC_SOFT_loopback), exactly the frame time EndFrame is given, and
  // writes the whole run to wavFile (16-bit stereo) when closed. Independent of real time, so a
  // headless run at any speed gives every sound at its game moment. Null, with the reason,
  // where the extension is missing (browsers).
  static std::unique_ptr<OpenAlAudio> OpenWaveRender(const std::filesystem::path& wavFile, int sampleRate = 44100,
                                                     std::string* error = nullptr);

  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  // Releases every AL object and closes the device; a
  // rendering system writes its WAV. False, with the reason, when the WAV could not be written.
  // The destructor does the same.
  bool Close(std::string* error = nullptr);

  VoiceId StartVoice(const VoiceStart& start) override;
  void UpdateVoice(VoiceId voice, const VoiceSettings& settings) override;
  void PauseVoice(VoiceId voice) override;
  void ResumeVoice(VoiceId voice) override;
  void StopVoice(VoiceId voice) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  void EndFrame(double unscaledSeconds) override;

  int ActiveVoiceCount() const;
  // Seconds mixed so far by a rendering system; 0 on a device.
  double RenderedSeconds() const;
  const std::string& DeviceName() const;
  void SetMaxVoices(int count);

 private:
  struct Impl;
  explicit OpenAlAudio(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl;
};

}  // namespace Platform::Backends
