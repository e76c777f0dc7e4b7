#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/audio_system.h"
#include "platform/component.h"
#include "platform/voice_timeline.h"

namespace Platform {

class AudioMixer;

// Plays clips into a mixer group through the engine's audio system. Its own clip plays with
// Play (looping or not); any number of one-shots may overlap on top. Volume and pitch act on
// everything the source is playing. Without an audio system the source still keeps time, so
// IsPlaying ends when the clip would have ended and the game's logic runs the same, silently.
class AudioSource : public Component {
 public:
  static constexpr float MinimumPitch = 0.01f;
  static constexpr float MaximumPitch = 3.0f;

  const AudioClipPtr& Clip() const { return clip; }
  // A different clip stops the source's own voice; one-shots play on.
  void SetClip(AudioClipPtr value);
  bool Loop() const { return loop; }
  void SetLoop(bool value);
  float Volume() const { return volume; }
  // Clamped to [0, 1].
  void SetVolume(float value);
  float Pitch() const { return pitch; }
  // Clamped to [MinimumPitch, MaximumPitch].
  void SetPitch(float value);
  // A group of the mixer; without a mixer the sound goes straight to the output.
  void SetOutput(std::shared_ptr<const AudioMixer> mixer, int group);
  const AudioOutput& Output() const { return output; }
  bool PlayOnAwake() const { return playOnAwake; }
  void SetPlayOnAwake(bool value) { playOnAwake = value; }

  // From the start; after Pause, resumes where everything paused instead.
  void Play();
  void Pause();
  // Stops the own voice and every one-shot.
  void Stop();
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  // True while the own voice or any one-shot is sounding (not while paused).
  bool IsPlaying() const;
  bool IsPaused() const { return paused; }

  std::string Describe() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Voice {
    VoiceId id = 0;
    AudioSystem* system = nullptr;  // the system it was started on; null: kept by the timeline alone
    float scale = 1.0f;
    VoiceTimeline timeline;
  };

  AudioSystem* CurrentSystem() const;
  double Now() const;
  bool CanPlay(const AudioClipPtr& candidate, const char* operation) const;
  Voice StartVoice(const AudioClipPtr& voiceClip, float scale, bool oneShot);
  bool IsAlive(const Voice& voice) const;
  bool IsSounding(const Voice& voice) const;
  void StopVoice(Voice& voice);
  void PushSettings();
  VoiceSettings SettingsFor(const Voice& voice, bool voiceLoops) const;
  void Prune();

  AudioClipPtr clip;
  bool loop = false;
  float volume = 1.0f;
  float pitch = 1.0f;
  AudioOutput output;
  bool playOnAwake = false;
  bool paused = false;
  std::optional<Voice> own;
  std::vector<Voice> oneShots;
};

}  // namespace Platform
