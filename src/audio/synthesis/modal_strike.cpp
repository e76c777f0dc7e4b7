/*
 * Sums one decaying sine per mode, computed afresh for each t, with no state between calls.
 */
#include "audio/synthesis/modal_strike.h"

#include "audio/synthesis/envelopes.h"
#include "audio/synthesis/sample_buffer.h"
#include "audio/synthesis/wavetable.h"

namespace Audio::Synthesis {

double StrikeModes(double t, double fundamentalHz, std::span<const Partial> partials, double attack) {
  if (t <= 0.0) return 0.0;
  double sum = 0.0;
  for (const Partial& p : partials) {
    double hz = fundamentalHz * p.Ratio;
    if (hz >= SampleRate * 0.45) continue;  // would alias
    // The phase is in cycles: 880 Hz at 0.25 seconds is 220 whole turns.
    sum += p.Level * AttackDecay(t, attack, p.DecayTau) * Wavetable::Sine().At(hz * t);
  }
  return sum;
}

}  // namespace Audio::Synthesis
