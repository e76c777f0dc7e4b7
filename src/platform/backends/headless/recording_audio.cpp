/*
 * Stands in for a sound device by keeping two separate things: a log of plays and a map of live
 * voices. StartVoice adds to both; the later voice calls touch only the map, so stopping a voice
 * leaves its record. Time moves only in EndFrame, and the voice timelines are measured against
 * that one clock.
 */
#include "platform/backends/headless/recording_audio.h"

#include <algorithm>

namespace Platform::Backends {

VoiceId RecordingAudio::StartVoice(const VoiceStart& start) {
  // Ids count up from 1, so 0 can mean that nothing was started.
  if (!start.clip) return 0;
  VoiceId id = nextVoice++;
  const VoiceSettings& s = start.settings;
  // The group's name and gain are stored as they are now; a later mixer change doesn't alter the
  // record.
  plays.push_back({start.clip->name, start.sourceName, s.volume, s.volumeScale, s.pitch, s.loop, start.oneShot,
                   s.output.GroupName(), s.output.Gain(), start.gameTime, start.frame, id});
  Voice& voice = voices[id];
  voice.clip = start.clip;
  voice.source = start.sourceName;
  voice.settings = s;
  voice.timeline.Start(clock, start.clip->Length(), s.pitch, s.loop);
  return id;
}

const RecordingAudio::Voice* RecordingAudio::Find(VoiceId voice) const {
  auto it = voices.find(voice);
  return it == voices.end() ? nullptr : &it->second;
}

RecordingAudio::Voice* RecordingAudio::Find(VoiceId voice) {
  auto it = voices.find(voice);
  return it == voices.end() ? nullptr : &it->second;
}

void RecordingAudio::UpdateVoice(VoiceId id, const VoiceSettings& settings) {
  if (Voice* voice = Find(id)) {
    // The timeline holds its own pitch and loop, so storing the settings alone would leave the
    // clip's end where it was.
    voice->settings = settings;
    voice->timeline.SetPitch(clock, settings.pitch);
    voice->timeline.SetLoop(clock, settings.loop);
  }
}

void RecordingAudio::PauseVoice(VoiceId id) {
  if (Voice* voice = Find(id)) voice->timeline.Pause(clock);
}

void RecordingAudio::ResumeVoice(VoiceId id) {
  if (Voice* voice = Find(id)) voice->timeline.Resume(clock);
}

void RecordingAudio::StopVoice(VoiceId id) { voices.erase(id); }

bool RecordingAudio::IsVoicePlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && voice->timeline.Playing(clock);
}

void RecordingAudio::EndFrame(double unscaledSeconds) {
  // The clock moves before the sweep, so a voice that ends within this frame is dropped in the
  // same call.
  if (unscaledSeconds > 0) clock += unscaledSeconds;
  for (auto it = voices.begin(); it != voices.end();)
    it = it->second.timeline.Finished(clock) ? voices.erase(it) : std::next(it);
}

std::vector<PlayRecord> RecordingAudio::PlaysOf(const std::string& clip) const {
  std::vector<PlayRecord> found;
  std::copy_if(plays.begin(), plays.end(), std::back_inserter(found),
               [&](const PlayRecord& p) { return p.clip == clip; });
  return found;
}

int RecordingAudio::CountOf(const std::string& clip) const {
  return static_cast<int>(
      std::count_if(plays.begin(), plays.end(), [&](const PlayRecord& p) { return p.clip == clip; }));
}

const PlayRecord* RecordingAudio::LastPlayOf(const std::string& clip) const {
  // Searches from the back for the newest match. The result points into plays, so it doesn't
  // outlast a Clear or a later StartVoice.
  auto it = std::find_if(plays.rbegin(), plays.rend(), [&](const PlayRecord& p) { return p.clip == clip; });
  return it == plays.rend() ? nullptr : &*it;
}

std::vector<VoiceState> RecordingAudio::Voices() const {
  std::vector<VoiceState> states;
  for (const auto& [id, voice] : voices) {
    if (voice.timeline.Finished(clock)) continue;
    const VoiceSettings& s = voice.settings;
    // The group gain is read now, unlike in a PlayRecord: level 0.5 in a group at 0.4 gives gain
    // 0.2.
    states.push_back({id, voice.clip->name, voice.source, s.output.GroupName(), s.Level(), s.Level() * s.output.Gain(),
                      s.pitch, s.loop, voice.timeline.Paused(), voice.timeline.Position(clock)});
  }
  return states;
}

int RecordingAudio::PlayingCountOf(const std::string& clip) const {
  int n = 0;
  for (const auto& [id, voice] : voices) n += (voice.clip->name == clip && voice.timeline.Playing(clock)) ? 1 : 0;
  return n;
}

}  // namespace Platform::Backends
