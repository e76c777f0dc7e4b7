#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/component.h"

namespace Platform {
class AudioSource;
class AudioMixer;
}  // namespace Platform

namespace Audio {

using Platform::AudioClipPtr;

// The game's one sound player. Its object survives scene loads; a second copy destroys itself.
// Every operation is class-wide; before any manager exists it logs an error and does nothing.
class AudioManager : public Platform::Component {
 public:
  static void PlayOnce(const AudioClipPtr& clip, float volume = 1.0f, bool randomPitch = false,
                       std::optional<float> delay = std::nullopt);
  static void PlayRandom(const std::vector<AudioClipPtr>& clips, float volume = 1.0f, bool randomPitch = false);
  static void PlayUiSound(const AudioClipPtr& clip);
  static void PlayLoop(const AudioClipPtr& clip);
  static void StopLoop(const AudioClipPtr& clip, std::optional<float> fadeDuration = std::nullopt);
  static void PlayMusic(const AudioClipPtr& clip, bool restart = false);
  static void OverrideMusic(const AudioClipPtr& clip);
  static void PauseMusic();

  // Scene data.
  float lowPitch = 0.975f;
  float highPitch = 1.025f;
  std::shared_ptr<Platform::AudioMixer> mixer;

  static AudioManager* InstanceForTests();

  static constexpr const char* SfxVolumeParameter = "SfxVolume";
  static constexpr const char* MusicVolumeParameter = "MusicVolume";
  static constexpr float MutedDecibels = -80.0f;
  static constexpr float FullDecibels = 0.0f;
  // The music steps back a few decibels while an effect sounds and comes back after it.
  static constexpr const char* MusicDuckParameter = "MusicDuck";
  static constexpr float DuckDecibels = -5.0f;
  static constexpr float DuckAttackSeconds = 0.05f;
  static constexpr float DuckReleaseSeconds = 0.4f;
  // Music starts from silence and swells to full, so its first sample never clicks.
  static constexpr float MusicFadeInSeconds = 0.3f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  static AudioManager* Instance(const char* operation);
  void RandomizePitch(bool randomPitch);
  Platform::Sequence PlayDelayed(AudioClipPtr clip, float volume, float delay);
  Platform::Sequence Fade(Platform::AudioSource* source, float duration);
  Platform::AudioSource* GetLoopSource(const AudioClipPtr& clip);
  Platform::AudioSource* AllocateNewAudioSource(const AudioClipPtr& clip);
  void ResumeMusic();
  void PlayMusicSource();
  void Duck(const AudioClipPtr& clip, float pitch);
  Platform::Sequence FadeIn(Platform::AudioSource* source);
  void SetMuteSound();
  void SetMuteMusic();
  int FirstGroup(const std::string& name) const;
  Platform::AudioSource* AddSource(bool loop, int group, const AudioClipPtr& clip = nullptr);

  static AudioManager* _instance;
  Platform::AudioSource* sfxSource = nullptr;
  Platform::AudioSource* uiSource = nullptr;
  Platform::AudioSource* musicSource = nullptr;
  Platform::AudioSource* overrideMusicSource = nullptr;
  int uiMixerGroup = -1;
  int sfxMixerGroup = -1;
  int musicMixerGroup = -1;
  // Keyed by the clip itself, which the map keeps alive, so a freed clip's address is never reused.
  std::map<AudioClipPtr, Platform::AudioSource*> loopClipToSourceMap;
  std::map<Platform::AudioSource*, int> sourceToCoroutineMap;  // the fade's sequence id
  double duckUntil = 0;                                        // unscaled time the last effect ends
  float duckLevel = 0;                                         // decibels the music is stepped back by now
  int musicFadeIn = -1;                                        // the fade-in's sequence id
};

}  // namespace Audio
