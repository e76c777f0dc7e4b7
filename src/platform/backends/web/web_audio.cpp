/*
 * Plays sounds through the browser calls declared here, and keeps the live voices, the buffers
 * made from clips and the values last sent. StartVoice gets the clip's buffer from BufferFor and
 * starts a source under a new id; the later voice calls look that id up and do nothing once it is
 * gone. UpdateVoice and EndFrame share Send, which skips unchanged values. EndFrame then drops the
 * voices that have played out.
 */
#include "platform/backends/web/web_audio.h"

#include <cmath>
#include <cstdint>

#include "platform/log.h"

// Defined by web_audio.js, which the web build links with --js-library.
extern "C" {
int tessel_web_audio_open(float headroom);
int tessel_web_audio_buffer(int id, const char* name, const std::int16_t* samples, int frames, int channels, int rate);
void tessel_web_audio_free_buffer(int id);
int tessel_web_audio_play(int id, int buffer, float gain, float rate, int loop);
void tessel_web_audio_set(int id, float gain, float rate, int loop);
void tessel_web_audio_pause(int id);
void tessel_web_audio_resume(int id);
void tessel_web_audio_stop(int id);
int tessel_web_audio_playing(int id);
}

namespace Platform::Backends::Web {

std::unique_ptr<WebAudio> WebAudio::Open(std::string* error) {
  // Decibels become a linear factor: -3 dB is 10^(-3/20), about 0.71 of full scale.
  if (!tessel_web_audio_open(std::pow(10.0f, OutputHeadroomDecibels / 20.0f))) {
    if (error) *error = "this browser has no WebAudio";
    return nullptr;
  }
  return std::unique_ptr<WebAudio>(new WebAudio());
}

WebAudio::~WebAudio() {
  // Voices stop first, so no source is left playing from a buffer when it is freed.
  for (const auto& [id, voice] : voices) tessel_web_audio_stop(id);
  for (const auto& [key, buffer] : buffers) tessel_web_audio_free_buffer(buffer.id);
}

void WebAudio::Report(const std::string& message) {
  // insert() tells whether the text is new, so a problem met on every play is logged once; a
  // message with other details counts as another.
  if (reported.insert(message).second) Log::Error("WebAudio: " + message);
}

// Returns 0 when the clip cannot play; real ids start at 1.
int WebAudio::BufferFor(const AudioClipPtr& clip) {
  auto found = buffers.find(clip.get());
  if (found != buffers.end()) {
    // The samples are compared by address and count, not read; a difference in either frees the
    // old buffer and makes another under a new id.
    if (found->second.samples == clip->samples.data() && found->second.count == clip->samples.size())
      return found->second.id;
    tessel_web_audio_free_buffer(found->second.id);
    buffers.erase(found);
  }
  if (clip->channels != 1 && clip->channels != 2) {
    Report("clip \"" + clip->name + "\" has " + std::to_string(clip->channels) + " channels; only 1 or 2 play");
    return 0;
  }
  if (clip->samples.empty() || clip->sampleRate <= 0) return 0;
  int id = nextBuffer++;
  // A frame is one sample for each channel: 88200 stereo samples make 44100 frames.
  int frames = static_cast<int>(clip->samples.size() / static_cast<std::size_t>(clip->channels));
  if (!tessel_web_audio_buffer(id, clip->name.c_str(), clip->samples.data(), frames, clip->channels,
                               clip->sampleRate)) {
    Report("the browser took no buffer for \"" + clip->name + "\" (" + std::to_string(clip->sampleRate) + " Hz)");
    // Nothing is stored for a refused clip, so its next play tries again.
    return 0;
  }
  buffers[clip.get()] = Buffer{clip, id, clip->samples.data(), clip->samples.size()};
  return id;
}

WebAudio::Sent WebAudio::ToSend(const VoiceSettings& settings) {
  return Sent{settings.Level() * settings.output.Gain(), settings.pitch, settings.loop};
}

void WebAudio::Send(VoiceId id, Voice& voice) {
  Sent now = ToSend(voice.settings);
  if (now == voice.sent) return;
  voice.sent = now;
  tessel_web_audio_set(id, now.gain, now.pitch, now.loop ? 1 : 0);
}

// Lets go of the voices that have played out.
void WebAudio::Reap() {
  for (auto it = voices.begin(); it != voices.end();) {
    // A paused voice is kept without asking the browser, since ResumeVoice must still find it.
    if (!it->second.paused && !tessel_web_audio_playing(it->first)) {
      tessel_web_audio_stop(it->first);
      it = voices.erase(it);
    } else {
      ++it;
    }
  }
}

VoiceId WebAudio::StartVoice(const VoiceStart& start) {
  if (!start.clip) return 0;
  int buffer = BufferFor(start.clip);
  if (!buffer) return 0;
  // Voices that ended since the last EndFrame still hold their places, so they are cleared before
  // the limit is taken as reached.
  if (static_cast<int>(voices.size()) >= DefaultMaxVoices) Reap();
  if (static_cast<int>(voices.size()) >= DefaultMaxVoices) {
    Report("all " + std::to_string(DefaultMaxVoices) + " voices are busy; some sounds are not played");
    return 0;
  }
  VoiceId id = nextVoice++;
  Voice voice{start.settings, ToSend(start.settings), false};
  if (!tessel_web_audio_play(id, buffer, voice.sent.gain, voice.sent.pitch, voice.sent.loop ? 1 : 0)) return 0;
  // Stored only once the browser has accepted the play, so a refused one takes no place among the
  // voices.
  voices[id] = voice;
  return id;
}

void WebAudio::UpdateVoice(VoiceId id, const VoiceSettings& settings) {
  auto it = voices.find(id);
  if (it == voices.end()) return;
  // Kept even when Send finds nothing to tell: EndFrame works the gain out again from these
  // settings.
  it->second.settings = settings;
  Send(id, it->second);
}

void WebAudio::PauseVoice(VoiceId id) {
  auto it = voices.find(id);
  // A voice that has already ended must not be marked paused, or Reap would pass over it and its
  // place would stay taken.
  if (it == voices.end() || it->second.paused || !tessel_web_audio_playing(id)) return;
  tessel_web_audio_pause(id);
  it->second.paused = true;
}

void WebAudio::ResumeVoice(VoiceId id) {
  auto it = voices.find(id);
  if (it == voices.end() || !it->second.paused) return;
  tessel_web_audio_resume(id);
  it->second.paused = false;
}

void WebAudio::StopVoice(VoiceId id) {
  auto it = voices.find(id);
  if (it == voices.end()) return;
  tessel_web_audio_stop(id);
  voices.erase(it);
}

bool WebAudio::IsVoicePlaying(VoiceId id) const {
  auto it = voices.find(id);
  return it != voices.end() && !it->second.paused && tessel_web_audio_playing(id);
}

void WebAudio::EndFrame(double) {
  // The mixer may have changed this frame (a mute switch): sounds already playing follow it.
  for (auto& [id, voice] : voices) Send(id, voice);
  Reap();
}

}  // namespace Platform::Backends::Web
