/*
 * Renders single notes into buffers of their own, in two voices. A pluck adds up decaying sine
 * modes, then shapes the sum once with attack, release and tail fade; a pad reads one waveform at
 * two detuned phases under a slow swell. The loops wrap their phases by hand because AtWrapped
 * does no wrapping itself.
 */
#include "audio/synthesis/music_voices.h"

#include <algorithm>
#include <cmath>

#include "audio/synthesis/envelopes.h"

namespace Audio::Synthesis {
namespace {

// Per-sample exponentials are too slow for a whole track; the decays run as products instead.
void AddDecayingSine(Samples& out, double hz, double level, double decayTau, std::size_t attackFrames) {
  if (hz >= SampleRate * 0.45) return;  // would alias
  const Wavetable& sine = Wavetable::Sine();
  double increment = hz / SampleRate;
  // The factor for one sample: over decayTau seconds the product falls to 1/e.
  double decay = std::exp(-1.0 / (decayTau * SampleRate));
  double phase = 0.0;
  double amplitude = level;
  // Stop once the mode is 80 dB under the note: the upper modes die long before the note does.
  double audibleSeconds = decayTau * std::log(std::max(level, 1e-4) / 1e-4);
  // At level 1 this is ln(10000), about 9.2 decay times, after the attack. A level of 1e-4 or less
  // gives ln(1) = 0, so that mode sounds only during the attack.
  std::size_t frames = std::min(out.size(), attackFrames + SecondsToFrames(audibleSeconds));
  for (std::size_t i = 0; i < frames; ++i) {
    out[i] += static_cast<float>(amplitude * sine.AtWrapped(phase));
    phase += increment;
    if (phase >= 1.0) phase -= 1.0;
    // The decay waits for the attack to end, so the rise that RenderPluck applies reaches the
    // mode's full level.
    if (i >= attackFrames) amplitude *= decay;
  }
}

}  // namespace

Samples RenderPluck(double hz, double heldSeconds, const PluckTone& tone) {
  // After six release times the damping is down to about 0.0025. MaxSeconds caps the whole note,
  // held part included.
  std::size_t frames = SecondsToFrames(std::min(heldSeconds + 6.0 * tone.ReleaseTau, tone.MaxSeconds));
  std::size_t attackFrames = SecondsToFrames(tone.Attack);
  Samples out(frames, 0.0f);
  for (const Partial& p : tone.Partials) AddDecayingSine(out, hz * p.Ratio, p.Level, p.DecayTau, attackFrames);

  std::size_t heldFrames = SecondsToFrames(heldSeconds);
  // The last 20 ms fade to zero so a note cut at MaxSeconds never clicks.
  std::size_t tailFrames = std::min(frames, SecondsToFrames(0.02));
  double damping = std::exp(-1.0 / (tone.ReleaseTau * SampleRate));
  double release = 1.0;
  for (std::size_t i = 0; i < frames; ++i) {
    double envelope = SmoothRise(static_cast<double>(i), static_cast<double>(attackFrames));
    if (i >= heldFrames) release *= damping;
    // With 882 tail frames the factor falls from 1 to 1/882 on the last sample. An empty note
    // never gets here, so tailFrames is not 0 in the division.
    double tail = std::min(1.0, static_cast<double>(frames - i) / static_cast<double>(tailFrames));
    out[i] *= static_cast<float>(envelope * release * tail);
  }
  return out;
}

Samples RenderPad(double hz, double heldSeconds, const PadTone& tone, double startPhase) {
  // The detune goes both ways: 5 cents puts the two copies 10 cents apart.
  double spread = std::exp2(tone.DetuneCents / 1200.0);
  double incrementLow = hz / spread / SampleRate;
  double incrementHigh = hz * spread / SampleRate;
  double phaseLow = startPhase - std::floor(startPhase);
  // The offset keeps the two copies from starting in step.
  double phaseHigh = phaseLow + 0.37 - std::floor(phaseLow + 0.37);
  double attack = tone.Attack * SampleRate;
  double heldEnd = heldSeconds * SampleRate;
  double release = tone.Release * SampleRate;
  Samples out(SecondsToFrames(heldSeconds + tone.Release));
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto t = static_cast<double>(i);
    double envelope = t < attack ? SmoothRise(t, attack) : SmoothRelease(t, heldEnd, release);
    out[i] = static_cast<float>(0.5 * envelope * (tone.Wave->AtWrapped(phaseLow) + tone.Wave->AtWrapped(phaseHigh)));
    phaseLow += incrementLow;
    phaseHigh += incrementHigh;
    if (phaseLow >= 1.0) phaseLow -= 1.0;
    if (phaseHigh >= 1.0) phaseHigh -= 1.0;
  }
  return out;
}

}  // namespace Audio::Synthesis
