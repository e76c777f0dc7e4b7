#include "audio/synthesis/chimes.h"

#include <array>

#include "audio/synthesis/envelopes.h"
#include "audio/synthesis/mastering.h"
#include "audio/synthesis/modal_strike.h"
#include "audio/synthesis/noise_source.h"
#include "audio/synthesis/state_variable_filter.h"

namespace Audio::Synthesis {

Samples RenderHint() {
  // A soft glass chime: nearly harmonic, with a quick upper partial for the sparkle.
  static constexpr std::array<Partial, 3> Glass = {{
      {1.0, 1.0, 0.28},
      {2.0, 0.18, 0.12},
      {4.2, 0.05, 0.04},
  }};
  // A5, D6, F#6 rolled upward: the tonic chord of the music, so it never clashes with it.
  static constexpr std::array<double, 3> Notes = {880.0, 1174.66, 1479.98};
  Samples out(SecondsToFrames(0.9));
  NoiseSource noise(0x4147u);
  StateVariableFilter sparkle;
  sparkle.Set(6500.0, 2.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = FrameToSeconds(i);
    double chime = 0.0;
    for (std::size_t n = 0; n < Notes.size(); ++n) {
      double start = 0.07 * static_cast<double>(n);
      chime += (1.0 - 0.15 * static_cast<double>(n)) * StrikeModes(t - start, Notes[n], Glass, 0.004);
    }
    double glitter = 0.12 * SmoothRise(t, 0.05) * std::exp(-t / 0.18) * sparkle.Process(noise.NextSigned()).Band;
    out[i] = static_cast<float>(chime + glitter);
  }
  FinishEffect(out, 0.001, 0.2);
  return out;
}

Samples RenderStar() {
  // A bright bell on D6: bar modes for the ring, a slightly detuned twin of the fundamental
  // for the slow shimmer, and an octave for brightness.
  static constexpr std::array<Partial, 6> Bell = {{
      {1.0, 1.0, 0.42},
      {1.0027, 0.3, 0.36},
      {2.0, 0.3, 0.22},
      {2.76, 0.22, 0.11},
      {5.40, 0.08, 0.045},
      {8.93, 0.03, 0.02},
  }};
  Samples out(SecondsToFrames(1.0));
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = FrameToSeconds(i);
    out[i] = static_cast<float>(StrikeModes(t, 1174.66, Bell, 0.0025));
  }
  FinishEffect(out, 0.001, 0.25);
  return out;
}

}  // namespace Audio::Synthesis
