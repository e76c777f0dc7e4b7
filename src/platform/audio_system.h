#pragma once
#include <memory>
#include <string>

#include "platform/audio_clip.h"

namespace Platform {

class AudioMixer;

// Names one playing sound of an audio system; 0 names none.
using VoiceId = int;

// Where a sound is heard: a mixer group, or straight to the output without a mixer.
struct AudioOutput {
  std::shared_ptr<const AudioMixer> mixer;
  int group = -1;

  // The group's gain along its path, read live so a mixer change reaches sounds already playing.
  float Gain() const;
  std::string GroupName() const;
};

// What a voice is played with; the system multiplies Level() by the output's gain.
struct VoiceSettings {
  float volume = 1.0f;       // the source's volume
  float volumeScale = 1.0f;  // a one-shot's scale; 1 for a source's own clip
  float pitch = 1.0f;
  bool loop = false;
  AudioOutput output;

  float Level() const { return volume * volumeScale; }
};

struct VoiceStart {
  AudioClipPtr clip;
  std::string sourceName;  // the source's object, for the record and the log
  VoiceSettings settings;
  bool oneShot = false;
  double gameTime = 0;  // scaled time since start when the play was asked for
  long frame = 0;
};

// The sound output behind the audio sources: a recorder for tests or a real device.
// Audio sources talk to the system of their engine; the engine calls EndFrame once a frame.
// A system must outlive the engine that uses it, or be detached (Engine::SetAudio(nullptr)) first.
class AudioSystem {
 public:
  virtual ~AudioSystem() = default;

  // Starts at the clip's beginning; 0 when the clip cannot be played.
  virtual VoiceId StartVoice(const VoiceStart& start) = 0;
  virtual void UpdateVoice(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void PauseVoice(VoiceId voice) = 0;
  virtual void ResumeVoice(VoiceId voice) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  // False once stopped or paused, or when a clip that does not loop has played out.
  virtual bool IsVoicePlaying(VoiceId voice) const = 0;

  // Unscaled seconds of the frame that just ended: sound plays on while the game is paused.
  virtual void EndFrame(double unscaledSeconds) = 0;
};

}  // namespace Platform
