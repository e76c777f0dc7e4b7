/*
 * Plays sounds through audio sources added to one surviving game object: one each for interface
 * sounds, effects, music and override music, plus one per looping clip. Awake registers the
 * instance and builds the four fixed sources; the static calls reach them through Instance.
 * Effects also push back duckUntil, which Update reads each frame to move the music's duck level
 * on the mixer. Delays and fades run as sequences, and ids are kept for the fades so that a new
 * one can stop its predecessor on the same source.
 */
#include "audio/audio_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "progress/preferences.h"

namespace Audio {

using Platform::AudioSource;
using Platform::Log;

AudioManager* AudioManager::_instance = nullptr;

AudioManager* AudioManager::InstanceForTests() { return _instance; }

// The operation name goes into the log so the failing call can be found. A null result means the
// caller must return.
AudioManager* AudioManager::Instance(const char* operation) {
  if (!_instance)
    Log::Error(std::string("AudioManager.") + operation + ": no AudioManager exists yet; the request is ignored");
  return _instance;
}

void AudioManager::Awake() {
  // A rejected copy returns before it has any sources, which is why OnEnable, Start and Update
  // compare themselves with _instance first.
  if (_instance && _instance != this) {
    // The first manager already survives scene loads; this copy came with a later scene.
    GetEngine().DestroyImmediate(GetGameObject());
    return;
  }
  _instance = this;
  GetEngine().DontDestroyOnLoad(GetGameObject());
  loopClipToSourceMap.clear();
  sourceToCoroutineMap.clear();
  if (!mixer)
    Log::Error("AudioManager on " + GetGameObject().Name() +
                   " has no mixer: sounds are not routed and the mute "
                   "switches do nothing",
               &GetGameObject());
  uiMixerGroup = FirstGroup("Ui");
  sfxMixerGroup = FirstGroup("Sfx");
  musicMixerGroup = FirstGroup("Music");
  // Pitch is set on the effects source alone, so interface sounds keep theirs. Override music has
  // its own source so the paused track keeps its clip.
  uiSource = AddSource(false, uiMixerGroup);
  sfxSource = AddSource(false, sfxMixerGroup);
  musicSource = AddSource(true, musicMixerGroup);
  overrideMusicSource = AddSource(true, musicMixerGroup);
}

int AudioManager::FirstGroup(const std::string& name) const {
  if (!mixer) return Platform::AudioMixer::NoGroup;
  auto groups = mixer->FindMatchingGroups(name);
  if (groups.empty()) {
    Log::Error("AudioManager: mixer \"" + mixer->Name() + "\" has no group \"" + name + "\"", &GetGameObject());
    return Platform::AudioMixer::NoGroup;
  }
  return groups.front();
}

AudioSource* AudioManager::AddSource(bool loop, int group, const AudioClipPtr& clip) {
  auto& source = GetGameObject().AddComponent<AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(clip);
  source.SetLoop(loop);
  // Without a mixer or group the source is left unrouted instead of failing.
  if (mixer && group != Platform::AudioMixer::NoGroup) source.SetOutput(mixer, group);
  return &source;
}

void AudioManager::OnEnable() {
  if (_instance != this) return;
  Misc::Preferences::MuteSoundEvent().Add(this, &AudioManager::SetMuteSound);
  Misc::Preferences::MuteMusicEvent().Add(this, &AudioManager::SetMuteMusic);
}

void AudioManager::OnDisable() {
  Misc::Preferences::MuteSoundEvent().Remove(this, &AudioManager::SetMuteSound);
  Misc::Preferences::MuteMusicEvent().Remove(this, &AudioManager::SetMuteMusic);
}

// Applies the current preferences once; after this the handlers added in OnEnable do it.
void AudioManager::Start() {
  if (_instance != this) return;
  SetMuteSound();
  SetMuteMusic();
}

void AudioManager::OnDestroy() {
  // Only the registered manager clears the pointer. A destroyed copy must not unregister the
  // survivor.
  if (_instance == this) _instance = nullptr;
}

void AudioManager::SetMuteSound() {
  if (mixer) mixer->SetFloat(SfxVolumeParameter, Misc::Preferences::MuteSound() ? MutedDecibels : FullDecibels);
}

void AudioManager::SetMuteMusic() {
  // Mute and ducking use separate mixer parameters, so Update can move the duck level without
  // undoing a mute.
  if (mixer) mixer->SetFloat(MusicVolumeParameter, Misc::Preferences::MuteMusic() ? MutedDecibels : FullDecibels);
}

void AudioManager::RandomizePitch(bool randomPitch) {
  sfxSource->SetPitch(randomPitch ? Platform::Random::Range(lowPitch, highPitch) : 1.0f);
}

void AudioManager::PlayOnce(const AudioClipPtr& clip, float volume, bool randomPitch, std::optional<float> delay) {
  AudioManager* manager = Instance("PlayOnce");
  if (!manager) return;
  // The pitch belongs to the shared source, so it is set on every call; a plain effect puts it
  // back to 1 after a randomized one.
  manager->RandomizePitch(randomPitch);
  if (delay) {
    manager->StartSequence(manager->PlayDelayed(clip, volume, *delay));
  } else {
    manager->sfxSource->PlayOneShot(clip, volume);
    manager->Duck(clip, manager->sfxSource->Pitch());
  }
}

void AudioManager::Duck(const AudioClipPtr& clip, float pitch) {
  // A silenced effect leaves the music alone.
  if (!clip || Misc::Preferences::MuteSound()) return;
  // A higher pitch ends the clip sooner: 2 seconds at pitch 1.25 last 1.6. A pitch of zero or
  // below counts as 1, which avoids a division by zero.
  double length = clip->Length() / (pitch > 0 ? pitch : 1.0f);
  // Taking the later end keeps a short effect from cutting off the ducking of a longer one still
  // sounding.
  duckUntil = std::max(duckUntil, GetEngine().GetTime().UnscaledTime() + length);
}

void AudioManager::Update() {
  if (_instance != this || !mixer) return;
  const auto& time = GetEngine().GetTime();
  float target = time.UnscaledTime() < duckUntil ? DuckDecibels : FullDecibels;
  float seconds = target < duckLevel ? DuckAttackSeconds : DuckReleaseSeconds;
  // Moves linearly over the full 5 dB range. At 60 frames a second the attack step is about 1.67
  // dB, so three frames reach the bottom; the release step is about 0.21 dB, or 24 frames.
  float step = -DuckDecibels * time.UnscaledDeltaTime() / seconds;
  float next = target < duckLevel ? std::max(target, duckLevel - step) : std::min(target, duckLevel + step);
  // The clamp above lands exactly on the target, so this comparison holds once the level has
  // settled and the mixer is left alone.
  if (next == duckLevel) return;
  duckLevel = next;
  mixer->SetFloat(MusicDuckParameter, duckLevel);
}

Platform::Sequence AudioManager::PlayDelayed(AudioClipPtr clip, float volume, float delay) {
  co_await Platform::Wait(delay);
  // The pitch is whatever the effects source has by now: a later call may have changed it.
  sfxSource->PlayOneShot(clip, volume);
  Duck(clip, sfxSource->Pitch());
}

void AudioManager::PlayRandom(const std::vector<AudioClipPtr>& clips, float volume, bool randomPitch) {
  // Checked here as well as in PlayOnce so that the log names PlayRandom.
  if (!Instance("PlayRandom")) return;
  if (clips.empty()) {
    Log::Error("AudioManager.PlayRandom: the list of clips is empty; nothing is played");
    return;
  }
  PlayOnce(clips[Platform::Random::Range(0, static_cast<int>(clips.size()))], volume, randomPitch);
}

void AudioManager::PlayUiSound(const AudioClipPtr& clip) {
  if (AudioManager* manager = Instance("PlayUiSound")) manager->uiSource->PlayOneShot(clip, 1.0f);
}

// One source per clip: looping the same clip again reuses its source and does not layer a second
// copy.
AudioSource* AudioManager::GetLoopSource(const AudioClipPtr& clip) {
  auto it = loopClipToSourceMap.find(clip);
  return it != loopClipToSourceMap.end() ? it->second : AllocateNewAudioSource(clip);
}

AudioSource* AudioManager::AllocateNewAudioSource(const AudioClipPtr& clip) {
  AudioSource* source = AddSource(true, sfxMixerGroup, clip);
  loopClipToSourceMap[clip] = source;
  return source;
}

void AudioManager::PlayLoop(const AudioClipPtr& clip) {
  AudioManager* manager = Instance("PlayLoop");
  if (!manager) return;
  if (!clip) {
    Log::Error("AudioManager.PlayLoop: no clip given");
    return;
  }
  manager->GetLoopSource(clip)->Play();
}

void AudioManager::StopLoop(const AudioClipPtr& clip, std::optional<float> fadeDuration) {
  AudioManager* manager = Instance("StopLoop");
  if (!manager) return;
  if (!clip) {
    Log::Error("AudioManager.StopLoop: no clip given");
    return;
  }
  AudioSource* source = manager->GetLoopSource(clip);
  if (!fadeDuration) {
    source->Stop();
    return;
  }
  auto running = manager->sourceToCoroutineMap.find(source);
  // The old fade must stop first, or two sequences would write the same volume. The new one starts
  // from the volume reached so far.
  if (running != manager->sourceToCoroutineMap.end()) manager->StopSequence(running->second);
  manager->sourceToCoroutineMap[source] = manager->StartSequence(manager->Fade(source, *fadeDuration));
}

// Runs on scaled game time, unlike FadeIn. From volume 0.8 over 2 seconds, 0.5 seconds in gives
// 0.6. A duration of zero or less skips the loop and stops the source at once.
Platform::Sequence AudioManager::Fade(AudioSource* source, float duration) {
  float initial = source->Volume();
  float t = 0;
  while (t < duration) {
    source->SetVolume(std::lerp(initial, 0.0f, t / duration));
    co_await Platform::NextFrame();
    t += GetEngine().GetTime().DeltaTime();
  }
  source->SetVolume(0);
  source->Stop();
  // Back to full, not to where it started: the next PlayLoop is heard at volume 1.
  source->SetVolume(1);
}

void AudioManager::PlayMusic(const AudioClipPtr& clip, bool restart) {
  AudioManager* manager = Instance("PlayMusic");
  if (!manager) return;
  AudioSource* music = manager->musicSource;
  // A different clip is stopped before the swap, so the check below starts it with a fade-in. The
  // same clip still playing is left untouched unless restart is set.
  if (music->Clip() != clip) {
    music->Stop();
    music->SetClip(clip);
  }
  if (restart) music->Stop();
  if (!music->IsPlaying()) manager->PlayMusicSource();
}

void AudioManager::PlayMusicSource() {
  // Ends a fade-in still running so that only one sequence raises the volume. The volume goes to 0
  // before Play, so nothing is heard at the old level.
  if (musicFadeIn >= 0) StopSequence(musicFadeIn);
  musicSource->SetVolume(0);
  musicSource->Play();
  musicFadeIn = StartSequence(FadeIn(musicSource));
}

Platform::Sequence AudioManager::FadeIn(AudioSource* source) {
  // Real time: the music swells the same while the game is paused.
  float t = 0;
  while (t < MusicFadeInSeconds) {
    source->SetVolume(t / MusicFadeInSeconds);
    co_await Platform::NextFrame();
    t += GetEngine().GetTime().UnscaledDeltaTime();
  }
  source->SetVolume(1);
  // Marks that no fade-in is running, so PlayMusicSource won't stop a finished sequence.
  musicFadeIn = -1;
}

// A clip pauses the main music and plays in its place; null stops the override and fades the main
// music back in.
void AudioManager::OverrideMusic(const AudioClipPtr& clip) {
  AudioManager* manager = Instance("OverrideMusic");
  if (!manager) return;
  if (clip) {
    manager->musicSource->Pause();
    manager->overrideMusicSource->SetClip(clip);
    manager->overrideMusicSource->Play();
  } else {
    manager->overrideMusicSource->Stop();
    manager->ResumeMusic();
  }
}

void AudioManager::PauseMusic() {
  if (AudioManager* manager = Instance("PauseMusic")) manager->musicSource->Pause();
}

void AudioManager::ResumeMusic() {
  // No music was ever given: there is nothing to come back to.
  if (musicSource->Clip()) PlayMusicSource();
}

}  // namespace Audio
