#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/audio_system.h"
#include "platform/voice_timeline.h"

namespace Platform::Backends {

// One play as it was asked for, with what the mixer made of it at that moment.
struct PlayRecord {
  std::string clip;
  std::string source;  // the name of the source's object
  float volume = 1;    // the source's volume
  float volumeScale = 1;
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  std::string group;    // "" without a mixer
  float groupGain = 1;  // the group's gain along its path
  double gameTime = 0;  // scaled time since start
  long frame = 0;
  VoiceId voice = 0;

  // What the listener would hear relative to the clip itself.
  float Gain() const { return volume * volumeScale * groupGain; }
};

// A voice that is sounding or paused right now.
struct VoiceState {
  VoiceId voice = 0;
  std::string clip;
  std::string source;
  std::string group;
  float level = 1;  // volume × scale
  float gain = 1;   // level × the group's gain now
  float pitch = 1;
  bool loop = false;
  bool paused = false;
  double position = 0;  // seconds into the clip
};

// The headless sound output: plays nothing, records every play and keeps time on every voice
// (in the unscaled seconds the engine hands to EndFrame), so a clip ends when it would have.
class RecordingAudio : public AudioSystem {
 public:
  VoiceId StartVoice(const VoiceStart& start) override;
  void UpdateVoice(VoiceId voice, const VoiceSettings& settings) override;
  void PauseVoice(VoiceId voice) override;
  void ResumeVoice(VoiceId voice) override;
  void StopVoice(VoiceId voice) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  void EndFrame(double unscaledSeconds) override;

  // Every play since the start or the last Clear, in order.
  const std::vector<PlayRecord>& Plays() const { return plays; }
  std::vector<PlayRecord> PlaysOf(const std::string& clip) const;
  int CountOf(const std::string& clip) const;
  // Null when the clip was never played.
  const PlayRecord* LastPlayOf(const std::string& clip) const;
  // Forgets the record; voices play on.
  void Clear() { plays.clear(); }

  // Sounding or paused voices, oldest first.
  std::vector<VoiceState> Voices() const;
  // Voices of the clip sounding now (not paused).
  int PlayingCountOf(const std::string& clip) const;
  // Seconds of sound time: the sum of what EndFrame was given.
  double Clock() const { return clock; }

 private:
  struct Voice {
    AudioClipPtr clip;
    std::string source;
    VoiceSettings settings;
    VoiceTimeline timeline;
  };
  const Voice* Find(VoiceId voice) const;
  Voice* Find(VoiceId voice);

  std::vector<PlayRecord> plays;
  std::map<VoiceId, Voice> voices;
  VoiceId nextVoice = 1;
  double clock = 0;
};

}  // namespace Platform::Backends
