#include "audio/synthesis/music_loop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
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

// Everything the track's steps share, alive until the last of them has run.
struct MusicState {
  Score score = BackgroundScore();
  NoiseSource humanise{0x7E55E1u};
  std::size_t frames = SecondsToFrames(score.LoopBeats() * score.SecondsPerBeat());
  Timing timing{score.SecondsPerBeat(), frames, &humanise};
  NoteCache cache;
  // Sized by the job's first steps: zeroing them all at once is a long task on a phone's page.
  LoopBuffer pads{0}, plucks{0}, bass{0};
  Samples send, mix;
  // The pad's brightness breathes twice per loop; a whole number of cycles keeps it seamless.
  OnePoleFilter padFilter;
  Reverb room{0.9, 0.35};
  OnePoleFilter air{7000.0};
  float peak = 0.0f;

  float BreathingPad(float x, std::size_t i) {
    if (i % 64 == 0)
      padFilter.SetCutoff(1700.0 +
                          800.0 * std::sin(2.0 * Pi * 2.0 * static_cast<double>(i) / static_cast<double>(frames)));
    return padFilter.Lowpass(x);
  }
};

// One step per note: a note is the longest piece of work that cannot be cut.
void AddPlucks(RenderJob& job, const std::shared_ptr<MusicState>& state, LoopBuffer& bus,
               const std::vector<ScoreNote>& notes, const PluckTone& tone, double level) {
  for (const ScoreNote& n : notes)
    job.Then([state, &bus, &n, &tone, level] {
      const Timing& timing = state->timing;
      double held = n.Beats * timing.SecondsPerBeat;
      const Samples& note =
          state->cache.Get(&tone, n.Midi, held, [&] { return RenderPluck(MidiToHz(n.Midi), held, tone); });
      double velocity = n.Velocity * timing.Humanise->Between(0.9, 1.05);
      bus.AddScaled(timing.FrameOf(n.Beat, timing.Jitter()), note, level * velocity);
    });
}

void AddPads(RenderJob& job, const std::shared_ptr<MusicState>& state) {
  static const Wavetable wave = Wavetable::FromHarmonics(PadHarmonics);
  static const PadTone tone{&wave, 5.0, 0.9, 1.8};
  // Pads swell in slowly, so each chord starts a little early to be full on its beat.
  const double lead = 0.3;
  for (const ChordSpan& chord : state->score.Chords)
    for (int midi : chord.Voicing)
      job.Then([state, &chord, midi, lead] {
        double held = chord.Beats * state->timing.SecondsPerBeat;
        // A start phase that differs from pitch to pitch keeps the voices from adding up in step.
        double phase = 0.173 * midi;
        const Samples& note =
            state->cache.Get(&tone, midi, held, [&] { return RenderPad(MidiToHz(midi), held, tone, phase); });
        state->pads.AddScaled(state->timing.FrameOf(chord.Beat, -lead), note, PadLevel);
      });
}

void Mix(RenderJob& job, const std::shared_ptr<MusicState>& state) {
  MusicState& m = *state;
  job.Then([state] { state->send.resize(state->frames); });
  job.Then([state] { state->mix.resize(state->frames); });
  job.ThenInChunks(m.frames, [state](std::size_t from, std::size_t to) {
    MusicState& s = *state;
    for (std::size_t i = from; i < to; ++i) s.send[i] = 0.35f * s.pads.Data()[i] + 0.5f * s.plucks.Data()[i];
  });
  job.ThenAsLoop(m.send, SecondsToFrames(ReverbWarmupSeconds),
                 [state](float x, std::size_t) { return state->room.Process(x); });
  job.ThenInChunks(m.frames, [state](std::size_t from, std::size_t to) {
    MusicState& s = *state;
    for (std::size_t i = from; i < to; ++i)
      s.mix[i] = s.pads.Data()[i] + s.plucks.Data()[i] + s.bass.Data()[i] + 1.6f * s.send[i];
  });
  job.ThenAsLoop(m.mix, SecondsToFrames(0.5), [state](float x, std::size_t) { return state->air.Lowpass(x); });
}

// NormalizePeak in stretches: the peak first, then the gain.
void Normalize(RenderJob& job, const std::shared_ptr<MusicState>& state, double peakDbfs) {
  job.ThenInChunks(state->frames, [state](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) state->peak = std::max(state->peak, std::fabs(state->mix[i]));
  });
  job.ThenInChunks(state->frames, [state, peakDbfs](std::size_t from, std::size_t to) {
    if (state->peak <= 0.0f) return;
    auto gain = static_cast<float>(std::pow(10.0, peakDbfs / 20.0) / state->peak);
    for (std::size_t i = from; i < to; ++i) state->mix[i] *= gain;
  });
}

}  // namespace

std::unique_ptr<RenderJob> StartMusicLoop() {
  auto job = std::make_unique<RenderJob>();
  auto state = std::make_shared<MusicState>();
  MusicState& m = *state;
  for (LoopBuffer* bus : {&m.pads, &m.plucks, &m.bass}) job->Then([state, bus] { *bus = LoopBuffer(state->frames); });
  AddPads(*job, state);
  job->ThenAsLoop(m.pads.Data(), SecondsToFrames(0.5),
                  [state](float x, std::size_t i) { return state->BreathingPad(x, i); });
  AddPlucks(*job, state, m.plucks, m.score.Melody, MelodyTone, MelodyLevel);
  AddPlucks(*job, state, m.plucks, m.score.Arpeggio, ArpeggioTone, ArpeggioLevel);
  AddPlucks(*job, state, m.bass, m.score.Bass, BassTone, BassLevel);
  Mix(*job, state);
  Normalize(*job, state, MusicPeakDbfs);
  RenderJob* out = job.get();
  job->Then([state, out] { out->Out() = std::move(state->mix); });
  return job;
}

Samples RenderMusicLoop() {
  auto job = StartMusicLoop();
  job->RunAll();
  return job->Take();
}

}  // namespace Audio::Synthesis
