#include "audio/synthesis/music_loop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "audio/synthesis/loop_buffer.h"
#include "audio/synthesis/mastering.h"
#include "audio/synthesis/music_score.h"
#include "audio/synthesis/music_voices.h"
#include "audio/synthesis/noise_source.h"
#include "audio/synthesis/one_pole_filter.h"
#include "audio/synthesis/reverb.h"

namespace Audio::Synthesis {
namespace {

// A soft electric-piano-like pluck for the tune, darker and shorter for the accompaniment.
constexpr std::array<Partial, 4> MelodyModes = {
    {{1.0, 1.0, 1.2}, {2.0, 0.3, 0.5}, {3.0, 0.12, 0.25}, {4.0, 0.05, 0.12}}};
constexpr std::array<Partial, 3> ArpeggioModes = {{{1.0, 1.0, 0.9}, {2.0, 0.18, 0.3}, {3.0, 0.06, 0.12}}};
// Phone speakers barely play the bass fundamentals; its second and third harmonics carry it.
constexpr std::array<Partial, 3> BassModes = {{{1.0, 1.0, 1.8}, {2.0, 0.45, 0.9}, {3.0, 0.15, 0.4}}};
constexpr PluckTone MelodyTone{MelodyModes, 0.005, 0.35, 3.5};
constexpr PluckTone ArpeggioTone{ArpeggioModes, 0.008, 0.3, 2.5};
constexpr PluckTone BassTone{BassModes, 0.025, 0.15, 4.0};
constexpr std::array<double, 8> PadHarmonics = {1.0, 0.5, 0.28, 0.16, 0.09, 0.05, 0.03, 0.02};

constexpr double MelodyLevel = 0.13;
constexpr double ArpeggioLevel = 0.10;
constexpr double BassLevel = 0.12;
constexpr double PadLevel = 0.05;
// The room loses about 30 dB a second; after this long what the warm-up left out is inaudible.
constexpr double ReverbWarmupSeconds = 5.0;

struct Timing {
  double SecondsPerBeat;
  std::size_t LoopFrames;
  NoiseSource* Humanise;

  // offsetSeconds may push a note before the loop's start; it then starts near the end instead.
  std::size_t FrameOf(double beat, double offsetSeconds) const {
    double seconds = beat * SecondsPerBeat + offsetSeconds;
    auto frame = static_cast<long long>(std::llround(seconds * SampleRate));
    auto loop = static_cast<long long>(LoopFrames);
    if (loop == 0) return 0;
    return static_cast<std::size_t>(((frame % loop) + loop) % loop);
  }

  // A few milliseconds of looseness keeps the plucks from sounding like a machine.
  double Jitter() const { return Humanise->Between(-0.004, 0.004); }
};

// Many notes repeat exactly (same pitch, tone and length); each is rendered once and reused,
// which keeps the whole track's render short enough to run at start on the web.
class NoteCache {
 public:
  template <typename Render>
  const Samples& Get(const void* tone, int midi, double heldSeconds, Render&& render) {
    Key key{tone, midi, SecondsToFrames(heldSeconds)};
    auto found = notes.find(key);
    if (found == notes.end()) found = notes.emplace(key, render()).first;
    return found->second;
  }

 private:
  using Key = std::tuple<const void*, int, std::size_t>;
  std::map<Key, Samples> notes;
};

void AddPlucks(LoopBuffer& bus, const std::vector<ScoreNote>& notes, const PluckTone& tone, double level,
               const Timing& timing, NoteCache& cache) {
  for (const ScoreNote& n : notes) {
    double held = n.Beats * timing.SecondsPerBeat;
    const Samples& note = cache.Get(&tone, n.Midi, held, [&] { return RenderPluck(MidiToHz(n.Midi), held, tone); });
    double velocity = n.Velocity * timing.Humanise->Between(0.9, 1.05);
    bus.AddScaled(timing.FrameOf(n.Beat, timing.Jitter()), note, level * velocity);
  }
}

void AddPads(LoopBuffer& bus, const Score& score, const Timing& timing, NoteCache& cache) {
  static const Wavetable wave = Wavetable::FromHarmonics(PadHarmonics);
  static const PadTone tone{&wave, 5.0, 0.9, 1.8};
  // Pads swell in slowly, so each chord starts a little early to be full on its beat.
  const double lead = 0.3;
  for (const ChordSpan& chord : score.Chords) {
    double held = chord.Beats * timing.SecondsPerBeat;
    for (int midi : chord.Voicing) {
      // A start phase that differs from pitch to pitch keeps the voices from adding up in step.
      double phase = 0.173 * midi;
      const Samples& note = cache.Get(&tone, midi, held, [&] { return RenderPad(MidiToHz(midi), held, tone, phase); });
      bus.AddScaled(timing.FrameOf(chord.Beat, -lead), note, PadLevel);
    }
  }
}

// The pad's brightness breathes twice per loop; a whole number of cycles keeps it seamless.
void FilterPads(Samples& pads) {
  OnePoleFilter filter;
  double frames = static_cast<double>(pads.size());
  ProcessAsLoop(pads, SecondsToFrames(0.5), [&](float x, std::size_t i) {
    if (i % 64 == 0) filter.SetCutoff(1700.0 + 800.0 * std::sin(2.0 * Pi * 2.0 * static_cast<double>(i) / frames));
    return filter.Lowpass(x);
  });
}

Samples Mix(const Samples& pads, const Samples& plucks, const Samples& bass) {
  Samples send(pads.size());
  for (std::size_t i = 0; i < send.size(); ++i) send[i] = 0.35f * pads[i] + 0.5f * plucks[i];
  Reverb room(0.9, 0.35);
  ProcessAsLoop(send, SecondsToFrames(ReverbWarmupSeconds), [&](float x, std::size_t) { return room.Process(x); });
  Samples mix(pads.size());
  OnePoleFilter air(7000.0);
  for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = pads[i] + plucks[i] + bass[i] + 1.6f * send[i];
  ProcessAsLoop(mix, SecondsToFrames(0.5), [&](float x, std::size_t) { return air.Lowpass(x); });
  return mix;
}

}  // namespace

Samples RenderMusicLoop() {
  Score score = BackgroundScore();
  NoiseSource humanise(0x7E55E1u);
  std::size_t frames = SecondsToFrames(score.LoopBeats() * score.SecondsPerBeat());
  Timing timing{score.SecondsPerBeat(), frames, &humanise};

  NoteCache cache;
  LoopBuffer pads(frames);
  AddPads(pads, score, timing, cache);
  FilterPads(pads.Data());

  LoopBuffer plucks(frames);
  AddPlucks(plucks, score.Melody, MelodyTone, MelodyLevel, timing, cache);
  AddPlucks(plucks, score.Arpeggio, ArpeggioTone, ArpeggioLevel, timing, cache);

  LoopBuffer bass(frames);
  AddPlucks(bass, score.Bass, BassTone, BassLevel, timing, cache);

  Samples mix = Mix(pads.Data(), plucks.Data(), bass.Data());
  NormalizePeak(mix, MusicPeakDbfs);
  return mix;
}

}  // namespace Audio::Synthesis
