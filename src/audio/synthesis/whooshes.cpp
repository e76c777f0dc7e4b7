#include "audio/synthesis/whooshes.h"

#include <algorithm>
#include <cmath>

#include "audio/synthesis/envelopes.h"
#include "audio/synthesis/mastering.h"
#include "audio/synthesis/noise_source.h"
#include "audio/synthesis/sine_oscillator.h"
#include "audio/synthesis/state_variable_filter.h"

namespace Audio::Synthesis {

Samples RenderPieceReject() {
  Samples out(SecondsToFrames(0.5));
  NoiseSource noise(0x2E1Eu);
  StateVariableFilter air;
  SineOscillator thud;
  SineOscillator sigh;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = FrameToSeconds(i);
    // Air whose brightness falls away: a soft downward whoosh, kept below 2 kHz so it never hisses.
    air.Set(230.0 + 1500.0 * std::exp(-t / 0.11), 0.9);
    double whoosh = 0.55 * AttackDecay(t, 0.04, 0.12) * air.Process(noise.NextSigned()).Low;
    // The low thud phones cannot play, and a falling G4 to D4 that they can.
    double thudHz = 105.0 + 95.0 * std::exp(-t / 0.07);
    double low = 0.7 * AttackDecay(t - 0.008, 0.012, 0.09) * thud.Next(thudHz);
    double sighHz = 392.0 * std::exp2(-5.0 / 12.0 * SmoothRise(t - 0.02, 0.16));
    double mid = 0.3 * AttackDecay(t, 0.015, 0.11) * sigh.Next(sighHz);
    out[i] = static_cast<float>(whoosh + low + mid);
  }
  FinishEffect(out, 0.002, 0.12);
  return out;
}

Samples RenderBoardExit() {
  const double seconds = 1.2;
  Samples out(SecondsToFrames(seconds));
  NoiseSource noise(0xB0A7Du);
  StateVariableFilter lowBand;
  StateVariableFilter highBand;
  SineOscillator shimmer;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = FrameToSeconds(i);
    // The band climbs about three and a half octaves as the board leaves.
    double centre = 350.0 * std::pow(12.0, std::min(t / 1.0, 1.0));
    lowBand.Set(centre, 1.5);
    highBand.Set(centre * 2.0, 2.2);
    float n = noise.NextSigned();
    double swell = SmoothRise(t, 0.55) * std::exp(-std::max(0.0, t - 0.55) / 0.22);
    double air = swell * (lowBand.Process(n).Band + 0.5 * highBand.Process(n).Band);
    // A faint rising D5 to A5 so the exit has a little lift of its own.
    double toneHz = 587.33 * std::exp2(7.0 / 12.0 * SmoothRise(t, 0.9));
    double tone = 0.07 * swell * shimmer.Next(toneHz);
    out[i] = static_cast<float>(air + tone);
  }
  FinishEffect(out, 0.005, 0.2);
  return out;
}

}  // namespace Audio::Synthesis
