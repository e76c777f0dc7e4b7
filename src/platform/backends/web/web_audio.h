#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/audio_system.h"

namespace Platform::Backends::Web {

// The audio system over the browser's WebAudio (web_audio.js): each clip becomes one AudioBuffer
// on its first play, each voice a buffer source with its own gain. Gains follow the mixer every
// EndFrame, so a mute switch reaches sounds already playing. The page suspends the context while
// it is hidden and resumes it at the player's touches (audio_unlock.js, page_visibility.js).
class WebAudio : public AudioSystem {
 public:
  static constexpr int DefaultMaxVoices = 32;
  // The sounds add up: the output keeps this much below full scale, as on the desktop.
  static constexpr float OutputHeadroomDecibels = -3.0f;

  // Null, with the reason, where the browser has no WebAudio.
  static std::unique_ptr<WebAudio> Open(std::string* error = nullptr);

  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  VoiceId StartVoice(const VoiceStart& start) override;
  void UpdateVoice(VoiceId voice, const VoiceSettings& settings) override;
  void PauseVoice(VoiceId voice) override;
  void ResumeVoice(VoiceId voice) override;
  void StopVoice(VoiceId voice) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  void EndFrame(double unscaledSeconds) override;

  int ActiveVoiceCount() const { return static_cast<int>(voices.size()); }

 private:
  // What the browser was last told, so a frame without changes costs no call into it.
  struct Sent {
    float gain = 0;
    float pitch = 1;
    bool loop = false;
    bool operator==(const Sent&) const = default;
  };
  struct Voice {
    VoiceSettings settings;
    Sent sent;
    bool paused = false;
  };
  // A clip's buffer, with the samples it was made from: a clip given new samples gets a new one.
  struct Buffer {
    AudioClipPtr clip;  // keeps the key's clip alive
    int id = 0;
    const void* samples = nullptr;
    std::size_t count = 0;
  };

  WebAudio() = default;
  int BufferFor(const AudioClipPtr& clip);
  static Sent ToSend(const VoiceSettings& settings);
  void Send(VoiceId id, Voice& voice);
  void Reap();
  void Report(const std::string& message);

  std::map<const AudioClip*, Buffer> buffers;
  std::map<VoiceId, Voice> voices;
  VoiceId nextVoice = 1;
  int nextBuffer = 1;
  std::set<std::string> reported;
};

}  // namespace Platform::Backends::Web
