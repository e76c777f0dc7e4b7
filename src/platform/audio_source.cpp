/*
 * Runs each sound as a voice that pairs a timeline with a voice of the audio system, if there is
 * one. Play, Pause, PlayOneShot and changed settings first call Prune, which drops voices that
 * have ended or belong to a system no longer in use, so the code after it may call voice.system
 * directly. With a system, the system says whether a voice sounds; without one, the timeline does.
 */
#include "platform/audio_source.h"

#include <algorithm>

#include "platform/audio_mixer.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/number_text.h"

namespace Platform {

AudioSystem* AudioSource::CurrentSystem() const { return GetEngine().Audio(); }

// Sound runs in unscaled time: pausing the game does not stretch a clip.
double AudioSource::Now() const { return GetEngine().GetTime().UnscaledTime(); }

void AudioSource::SetClip(AudioClipPtr value) {
  // Setting the same clip again must not cut off the voice that is playing it.
  if (value == clip) return;
  if (own) StopVoice(*own);
  own.reset();
  clip = std::move(value);
}

void AudioSource::SetLoop(bool value) {
  if (loop == value) return;
  loop = value;
  PushSettings();
}

void AudioSource::SetVolume(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  if (value == volume) return;
  volume = value;
  PushSettings();
}

void AudioSource::SetPitch(float value) {
  value = std::clamp(value, MinimumPitch, MaximumPitch);
  if (value == pitch) return;
  pitch = value;
  PushSettings();
}

void AudioSource::SetOutput(std::shared_ptr<const AudioMixer> mixer, int group) {
  if (mixer && !mixer->IsGroup(group)) {
    Log::Error("Audio source on " + GetGameObject().Name() + ": mixer \"" + mixer->Name() + "\" has no group " +
                   std::to_string(group) + "; the sound goes straight to the output",
               &GetGameObject());
    mixer.reset();
    group = AudioMixer::NoGroup;
  }
  // The mixer is moved only here, after the checks and the log text have used it.
  output = {std::move(mixer), group};
  PushSettings();
}

bool AudioSource::CanPlay(const AudioClipPtr& candidate, const char* operation) const {
  if (!candidate) {
    Log::Warning(std::string(operation) + " on the audio source of " + GetGameObject().Name() + ": no clip to play",
                 &GetGameObject());
    return false;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning(std::string(operation) + ": the audio source of " + GetGameObject().Name() +
                     " is disabled and cannot play " + candidate->name,
                 &GetGameObject());
    return false;
  }
  return true;
}

// The scale is kept per voice, so a later volume change does not lose it: volume 0.5 with a
// one-shot's scale of 0.5 gives a level of 0.25.
VoiceSettings AudioSource::SettingsFor(const Voice& voice, bool voiceLoops) const {
  return {volume, voice.scale, pitch, voiceLoops, output};
}

AudioSource::Voice AudioSource::StartVoice(const AudioClipPtr& voiceClip, float scale, bool oneShot) {
  Voice voice;
  voice.scale = scale;
  voice.system = CurrentSystem();
  // One-shots ignore the source's loop setting, here and in PushSettings; a looping one would not
  // end by itself.
  bool voiceLoops = !oneShot && loop;
  // The timeline is started even when a system plays the sound, because the paused state is read
  // from it.
  voice.timeline.Start(Now(), voiceClip->Length(), pitch, voiceLoops);
  if (voice.system) {
    const Time& time = GetEngine().GetTime();
    VoiceStart start{voiceClip, GetGameObject().Name(), SettingsFor(voice, voiceLoops),
                     oneShot,   time.TimeSinceStart(),  time.FrameCount()};
    voice.id = voice.system->StartVoice(start);
    // The system refused the clip. The voice is still returned, but it counts as dead and the next
    // Prune removes it.
    if (voice.id == 0) voice.timeline.Stop();
  }
  return voice;
}

bool AudioSource::IsSounding(const Voice& voice) const {
  if (voice.system) return voice.id != 0 && voice.system->IsVoicePlaying(voice.id);
  return voice.timeline.Playing(Now());
}

bool AudioSource::IsAlive(const Voice& voice) const {
  // This test comes first because IsSounding calls through voice.system, and a system that was
  // replaced may already be destroyed.
  if (voice.system != CurrentSystem()) return false;  // the engine's system was swapped under it
  // Paused is asked separately because a system reports a paused voice as not playing; without it,
  // Prune would drop voices that wait to be resumed.
  return voice.timeline.Paused() || IsSounding(voice);
}

void AudioSource::StopVoice(Voice& voice) {
  // Only the engine's present system is called; for a voice of another one, stopping the timeline
  // is enough.
  if (voice.system && voice.system == CurrentSystem() && voice.id != 0) voice.system->StopVoice(voice.id);
  voice.timeline.Stop();
}

void AudioSource::Prune() {
  oneShots.erase(std::remove_if(oneShots.begin(), oneShots.end(), [this](const Voice& v) { return !IsAlive(v); }),
                 oneShots.end());
  if (own && !IsAlive(*own)) own.reset();
  // With no voices left there is nothing to resume, so the next Play must start the clip instead.
  if (!own && oneShots.empty()) paused = false;
}

void AudioSource::PushSettings() {
  Prune();
  // One reading of the clock serves all voices, so a change reaches their timelines at the same
  // instant.
  double now = Now();
  auto push = [&](Voice& voice, bool voiceLoops) {
    voice.timeline.SetPitch(now, pitch);
    voice.timeline.SetLoop(now, voiceLoops);
    if (voice.system && voice.id != 0) voice.system->UpdateVoice(voice.id, SettingsFor(voice, voiceLoops));
  };
  if (own) push(*own, loop);
  for (Voice& voice : oneShots) push(voice, false);
}

void AudioSource::Play() {
  if (!CanPlay(clip, "Play")) return;
  Prune();
  if (paused) {
    double now = Now();
    auto resume = [&](Voice& voice) {
      voice.timeline.Resume(now);
      if (voice.system && voice.id != 0) voice.system->ResumeVoice(voice.id);
    };
    if (own) resume(*own);
    for (Voice& voice : oneShots) resume(voice);
    paused = false;
    // Resuming the own voice completes the call. If only one-shots were paused, they resume and
    // the clip also starts from its beginning below.
    if (own) return;
  }
  // Play on a clip that is already sounding restarts it, so the source has at most one own voice.
  if (own) StopVoice(*own);
  own = StartVoice(clip, 1.0f, false);
}

void AudioSource::Pause() {
  Prune();
  double now = Now();
  auto pause = [&](Voice& voice) {
    voice.timeline.Pause(now);
    if (voice.system && voice.id != 0) voice.system->PauseVoice(voice.id);
  };
  if (own) pause(*own);
  for (Voice& voice : oneShots) pause(voice);
  // Pausing when nothing is alive leaves the source unpaused.
  paused = own || !oneShots.empty();
}

void AudioSource::Stop() {
  if (own) StopVoice(*own);
  for (Voice& voice : oneShots) StopVoice(voice);
  own.reset();
  oneShots.clear();
  paused = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Error("PlayOneShot on the audio source of " + GetGameObject().Name() + " was given no clip", &GetGameObject());
    return;
  }
  if (!CanPlay(oneShot, "PlayOneShot")) return;
  Prune();
  // A negative scale becomes 0; there is no upper limit here, so a scale above 1 makes the
  // one-shot louder than the source's volume.
  oneShots.push_back(StartVoice(oneShot, std::max(0.0f, volumeScale), true));
}

bool AudioSource::IsPlaying() const {
  // IsAlive must come before IsSounding, since it rules out voices of a replaced system. This
  // method is const and cannot prune them itself.
  auto sounding = [this](const Voice& voice) {
    return IsAlive(voice) && !voice.timeline.Paused() && IsSounding(voice);
  };
  if (own && sounding(*own)) return true;
  return std::any_of(oneShots.begin(), oneShots.end(), sounding);
}

std::string AudioSource::Describe() const {
  return "clip=" + (clip ? clip->name : std::string("none")) + " volume=" + NumberText::Fixed(volume, 2) +
         " pitch=" + NumberText::Fixed(pitch, 3) + " " + (IsPlaying() ? "playing" : (paused ? "paused" : "stopped")) +
         " one-shots=" + std::to_string(oneShots.size());
}

void AudioSource::OnEnable() {
  // This applies at each enabling, not just the first; OnDisable has stopped everything, so the
  // clip starts from its beginning.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Platform
