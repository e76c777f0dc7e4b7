/*
 * Plays clips through OpenAL, either on an output device or, when rendering, into memory through a
 * loopback device whose mix Close writes as a WAV. StartVoice turns a clip into a cached buffer,
 * takes a pooled source, applies the settings and files the voice under a new id; the other voice
 * calls look that id up and ignore one they don't find. EndFrame refreshes gains, renders the
 * frame's share of sound and returns finished sources to the pool. Voice calls bind this object's
 * context before touching AL, and after Close they do nothing.
 */
#include "platform/backends/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include "platform/log.h"
#include "platform/wav_file.h"

// Headers without the loopback extension (a browser's OpenAL) still compile; the functions
// are looked up at run time and are simply missing there.
#ifndef ALC_SOFT_loopback
#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_SHORT_SOFT 0x1402
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
typedef ALCdevice*(ALC_APIENTRY* LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef ALCboolean(ALC_APIENTRY* LPALCISRENDERFORMATSUPPORTEDSOFT)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
typedef void(ALC_APIENTRY* LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

#ifndef AL_DIRECT_CHANNELS_SOFT
#define AL_DIRECT_CHANNELS_SOFT 0x1033
#endif

namespace Platform::Backends {
namespace {

constexpr int RenderChannels = 2;
// The most frames asked for in one render call; 44100 frames take ten full chunks and one of 3140.
constexpr int RenderChunkFrames = 4096;

// Mono doubled to two channels when widen is set: played through direct channels it reaches
// both speakers at its own level, where a panned mono source loses some 4.5 dB in the centre.
std::vector<std::int16_t> Widened(const std::vector<std::int16_t>& samples) {
  std::vector<std::int16_t> pcm(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) pcm[2 * i] = pcm[2 * i + 1] = samples[i];
  return pcm;
}

}  // namespace

// Holds the device, context and AL objects, keeping AL types out of the header. Between calls a
// created source belongs either to a voice or to idleSources, and sourceCount counts both kinds.
struct OpenAlAudio::Impl {
  struct Voice {
    ALuint source = 0;
    AudioClipPtr clip;
    VoiceSettings settings;
    // Set only by PauseVoice. It keeps Reap from collecting the voice and lets ResumeVoice restart
    // only what was paused.
    bool paused = false;
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string deviceName;
  bool rendering = false;
  std::filesystem::path wavFile;
  int sampleRate = 44100;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  bool renderFloat = true;
  bool directChannels = false;  // AL_SOFT_direct_channels: stereo buffers go straight to the speakers
  std::vector<float> mix;
  long long framesRendered = 0;
  // Total seconds given to Render. Frame targets come from this sum, so rounding doesn't build up
  // from frame to frame.
  double clock = 0;
  int maxVoices = DefaultMaxVoices;
  int sourceCount = 0;
  std::vector<ALuint> idleSources;
  std::map<const AudioClip*, std::pair<AudioClipPtr, ALuint>> buffers;  // the pointer keeps the key's clip alive
  std::map<VoiceId, Voice> voices;
  VoiceId nextVoice = 1;
  // Messages already logged; a problem that recurs with the same text is logged once.
  std::set<std::string> reported;

  ~Impl() { CloseDevice(); }

  // AL calls act on the current context, which something else in the process may have changed
  // since the last call.
  void Bind() const {
    if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  void Report(const std::string& message) {
    if (reported.insert(message).second) Log::Error("OpenAL: " + message);
  }

  // Reading the AL error also clears it, so call this right after the calls that the message
  // names.
  bool Check(const std::string& what) {
    ALenum code = alGetError();
    if (code == AL_NO_ERROR) return true;
    Report(what + " failed (AL error " + std::to_string(code) + ")");
    return false;
  }

  // Finds the clip's buffer by the clip's address or uploads it. Returns 0 for a clip that can't
  // be played; failures aren't cached, so the next play tries again.
  ALuint BufferFor(const AudioClipPtr& clip) {
    auto found = buffers.find(clip.get());
    if (found != buffers.end()) return found->second.second;
    if (clip->channels != 1 && clip->channels != 2) {
      Report("clip \"" + clip->name + "\" has " + std::to_string(clip->channels) + " channels; only 1 or 2 play");
      return 0;
    }
    if (clip->samples.empty() || clip->sampleRate <= 0) return 0;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!Check("creating a buffer for \"" + clip->name + "\"")) return 0;
    bool widen = clip->channels == 1 && directChannels;
    // The clip is already in the device's form; only a widened one needs a copy of its own.
    std::vector<std::int16_t> widened = widen ? Widened(clip->samples) : std::vector<std::int16_t>();
    const std::vector<std::int16_t>& pcm = widen ? widened : clip->samples;
    // A widened mono clip must be declared as stereo, and the size is in bytes: 100 mono samples
    // become 200 values, 400 bytes.
    alBufferData(buffer, clip->channels == 1 && !widen ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate);
    if (!Check("uploading \"" + clip->name + "\"")) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers[clip.get()] = {clip, buffer};
    return buffer;
  }

  // Prefers an idle source, then one whose voice has played out, and creates a new one only below
  // maxVoices. Returns 0 when none can be had.
  ALuint TakeSource() {
    if (idleSources.empty()) Reap();
    if (!idleSources.empty()) {
      ALuint source = idleSources.back();
      idleSources.pop_back();
      return source;
    }
    if (sourceCount >= maxVoices) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (!Check("creating a source")) return 0;
    // Counted only once creation succeeded, so a failure doesn't use up a place in the pool.
    ++sourceCount;
    // Flat, unpositioned playback: the game's sound has no place in space.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    if (directChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    return source;
  }

  // The order matters: AL refuses to change the buffer of a playing or paused source. Detaching
  // the buffer also allows it to be deleted later. The caller must drop the voice, since its
  // source may be handed out again.
  void Release(Voice& voice) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    idleSources.push_back(voice.source);
  }

  void Apply(const Voice& voice) {
    alSourcef(voice.source, AL_GAIN, voice.settings.Level() * voice.settings.output.Gain());
    alSourcef(voice.source, AL_PITCH, voice.settings.pitch);
    alSourcei(voice.source, AL_LOOPING, voice.settings.loop ? AL_TRUE : AL_FALSE);
  }

  ALint State(const Voice& voice) const {
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state;
  }

  // Gives back the sources of voices that have played out.
  void Reap() {
    for (auto it = voices.begin(); it != voices.end();) {
      ALint state = State(it->second);
      // The voice's own flag is tested as well as the AL state, so a paused voice keeps its
      // source.
      if (!it->second.paused && state != AL_PLAYING && state != AL_PAUSED) {
        Release(it->second);
        it = voices.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Render(double seconds) {
    clock += seconds;
    // Rounds the running total, not the step: at 44100 Hz, steps of 0.125 s are 5512.5 frames, so
    // the first renders 5513 and the second 5512, 11025 together.
    long long target = std::llround(clock * sampleRate);
    std::vector<std::int16_t> shorts;
    while (framesRendered < target) {
      int frames = static_cast<int>(std::min<long long>(target - framesRendered, RenderChunkFrames));
      std::size_t at = mix.size();
      // Grow before taking mix.data(), since resizing may move the samples.
      mix.resize(at + static_cast<std::size_t>(frames) * RenderChannels);
      if (renderFloat) {
        renderSamples(device, mix.data() + at, frames);
      } else {
        shorts.resize(static_cast<std::size_t>(frames) * RenderChannels);
        renderSamples(device, shorts.data(), frames);
        // Brings 16-bit samples to the float range of the mix: -32768 becomes -1 and 16384 becomes
        // 0.5.
        for (std::size_t i = 0; i < shorts.size(); ++i) mix[at + i] = shorts[i] / 32768.0f;
      }
      framesRendered += frames;
    }
  }

  // Sources go before buffers, because AL doesn't delete a buffer that is still attached to a
  // source. Without a context nothing was created.
  void ReleaseAll() {
    if (!context) return;
    Bind();
    for (auto& [id, voice] : voices) Release(voice);
    voices.clear();
    for (ALuint source : idleSources) alDeleteSources(1, &source);
    idleSources.clear();
    sourceCount = 0;
    for (auto& [key, entry] : buffers) alDeleteBuffers(1, &entry.second);
    buffers.clear();
  }

  // Works from the inside out: AL objects, context, then device. Pointers are cleared, so the
  // second call, from the destructor after Close, finds nothing left to do.
  void CloseDevice() {
    ReleaseAll();
    if (context) {
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
      context = nullptr;
    }
    if (device) alcCloseDevice(device);
    device = nullptr;
  }

  // On failure the device, and a context that was created but not made current, are left for the
  // destructor of Impl.
  bool MakeContext(const ALCint* attributes, std::string* error) {
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
      if (error) *error = "could not create an OpenAL context on \"" + deviceName + "\"";
      return false;
    }
    alDistanceModel(AL_NONE);
    // Decibels to linear gain: -3 dB gives 10^(-3/20), about 0.71.
    alListenerf(AL_GAIN, std::pow(10.0f, OutputHeadroomDecibels / 20.0f));
    directChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
    // Drops any error left by the setup, so the first Check doesn't blame it on a buffer or
    // source.
    alGetError();
    return true;
  }
};

OpenAlAudio::OpenAlAudio(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

OpenAlAudio::~OpenAlAudio() { Close(); }

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenDevice(const std::string& deviceName, std::string* error) {
  auto impl = std::make_unique<Impl>();
  // A null name asks OpenAL for its default device.
  impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!impl->device) {
    if (error) *error = "no OpenAL output device " + (deviceName.empty() ? std::string("(default)") : deviceName);
    return nullptr;
  }
  const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
  impl->deviceName = name ? name : deviceName;
  if (!impl->MakeContext(nullptr, error)) return nullptr;
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(impl)));
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenWaveRender(const std::filesystem::path& wavFile, int sampleRate,
                                                         std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  if (wavFile.empty()) return fail("no WAV file named to render into");
  if (sampleRate < 8000 || sampleRate > 192000)
    return fail("sample rate " + std::to_string(sampleRate) + " is outside 8000 to 192000");
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("this OpenAL has no ALC_SOFT_loopback");
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto isSupported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto impl = std::make_unique<Impl>();
  impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  // The loopback functions are extension entry points, so all three must be found before a device
  // is opened through them.
  if (!openLoopback || !isSupported || !impl->renderSamples) return fail("ALC_SOFT_loopback functions are missing");
  impl->device = openLoopback(nullptr);
  if (!impl->device) return fail("could not open an OpenAL loopback device");
  impl->deviceName = "loopback";
  impl->rendering = true;
  impl->wavFile = wavFile;
  impl->sampleRate = sampleRate;
  // Float is preferred; 16-bit is the fallback, which Render converts. The context attributes
  // below must name the same format.
  impl->renderFloat = isSupported(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT);
  if (!impl->renderFloat && !isSupported(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT))
    return fail("the loopback device renders neither float nor 16-bit stereo at " + std::to_string(sampleRate));
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               impl->renderFloat ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               0};
  if (!impl->MakeContext(attributes, error)) return nullptr;
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(impl)));
}

bool OpenAlAudio::Close(std::string* error) {
  if (!impl) return true;
  // Taking impl out first makes a second Close return at once. The mix lives in this object, so it
  // is still there after the device has closed.
  auto owned = std::move(impl);
  owned->CloseDevice();
  if (!owned->rendering) return true;
  // The destructor also comes through here, and an exception leaving a destructor would end the
  // program.
  try {
    WriteWav(owned->wavFile, WavAudio{owned->sampleRate, RenderChannels, std::move(owned->mix)}, WavEncoding::Pcm16);
  } catch (const std::exception& e) {
    Log::Error(std::string("OpenAL render not saved: ") + e.what());
    if (error) *error = e.what();
    return false;
  }
  return true;
}

VoiceId OpenAlAudio::StartVoice(const VoiceStart& start) {
  if (!impl || !start.clip) return 0;
  impl->Bind();
  // The buffer comes first, so a clip that can't be played doesn't take a source from the pool.
  ALuint buffer = impl->BufferFor(start.clip);
  if (!buffer) return 0;
  ALuint source = impl->TakeSource();
  if (!source) {
    impl->Report("all " + std::to_string(impl->maxVoices) + " voices are busy; some sounds are not played");
    return 0;
  }
  Impl::Voice voice{source, start.clip, start.settings, false};
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  impl->Apply(voice);
  alSourcePlay(source);
  if (!impl->Check("playing \"" + start.clip->name + "\"")) {
    // The source goes back to the pool; no id has been used yet.
    impl->Release(voice);
    return 0;
  }
  VoiceId id = impl->nextVoice++;
  impl->voices[id] = std::move(voice);
  return id;
}

void OpenAlAudio::UpdateVoice(VoiceId id, const VoiceSettings& settings) {
  if (!impl) return;
  auto it = impl->voices.find(id);
  if (it == impl->voices.end()) return;
  impl->Bind();
  it->second.settings = settings;
  impl->Apply(it->second);
}

void OpenAlAudio::PauseVoice(VoiceId id) {
  if (!impl) return;
  auto it = impl->voices.find(id);
  if (it == impl->voices.end() || it->second.paused) return;
  impl->Bind();
  // A voice that has already played out must not be marked paused, or Reap would hold its source
  // until it was stopped or resumed.
  if (impl->State(it->second) != AL_PLAYING) return;
  alSourcePause(it->second.source);
  it->second.paused = true;
}

void OpenAlAudio::ResumeVoice(VoiceId id) {
  if (!impl) return;
  auto it = impl->voices.find(id);
  if (it == impl->voices.end() || !it->second.paused) return;
  impl->Bind();
  // Playing a paused source continues from where it stopped.
  alSourcePlay(it->second.source);
  it->second.paused = false;
}

void OpenAlAudio::StopVoice(VoiceId id) {
  if (!impl) return;
  auto it = impl->voices.find(id);
  if (it == impl->voices.end()) return;
  impl->Bind();
  impl->Release(it->second);
  impl->voices.erase(it);
}

bool OpenAlAudio::IsVoicePlaying(VoiceId id) const {
  if (!impl) return false;
  auto it = impl->voices.find(id);
  if (it == impl->voices.end() || it->second.paused) return false;
  impl->Bind();
  return impl->State(it->second) == AL_PLAYING;
}

void OpenAlAudio::EndFrame(double unscaledSeconds) {
  if (!impl) return;
  impl->Bind();
  // The mixer may have changed this frame (a mute switch): sounds already playing follow it.
  for (const auto& [id, voice] : impl->voices) impl->Apply(voice);
  // Rendering comes after the gains, so this frame's sound uses them, and before Reap, so voices
  // that end within it are collected now.
  if (impl->rendering && unscaledSeconds > 0) impl->Render(unscaledSeconds);
  impl->Reap();
}

// Includes paused voices and those that have played out but aren't reaped yet.
int OpenAlAudio::ActiveVoiceCount() const { return impl ? static_cast<int>(impl->voices.size()) : 0; }

double OpenAlAudio::RenderedSeconds() const {
  return impl && impl->rendering ? static_cast<double>(impl->framesRendered) / impl->sampleRate : 0.0;
}

const std::string& OpenAlAudio::DeviceName() const {
  static const std::string closed = "closed";
  return impl ? impl->deviceName : closed;
}

void OpenAlAudio::SetMaxVoices(int count) {
  // Lowering the limit stops no voice and deletes no source; it only blocks the creation of more.
  if (impl) impl->maxVoices = std::max(1, count);
}

}  // namespace Platform::Backends
