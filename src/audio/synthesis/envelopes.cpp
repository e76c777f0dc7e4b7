/*
 * Shapes loudness over time, for single notes by formula and for whole buffers in place, both
 * using SmoothRise.
 */
#include "audio/synthesis/envelopes.h"

#include <algorithm>
#include <cmath>

namespace Audio::Synthesis {

double AttackDecay(double t, double attack, double decayTau) {
  if (t <= 0.0) return 0.0;
  if (t < attack) return SmoothRise(t, attack);
  // Starts at exactly 1 when t equals attack, so the rise and decay meet without a jump.
  return std::exp(-(t - attack) / decayTau);
}

void ApplyEdgeFades(Samples& samples, double fadeInSeconds, double fadeOutSeconds) {
  std::size_t in = std::min(SecondsToFrames(fadeInSeconds), samples.size());
  // Fades are clamped to the buffer; in a short one they overlap and multiply.
  std::size_t out = std::min(SecondsToFrames(fadeOutSeconds), samples.size());
  // Both ends reach exactly zero: the first and last samples are silent.
  for (std::size_t i = 0; i < in; ++i)
    samples[i] *= static_cast<float>(SmoothRise(static_cast<double>(i), static_cast<double>(in)));
  for (std::size_t i = 0; i < out; ++i) {
    samples[samples.size() - 1 - i] *= static_cast<float>(SmoothRise(static_cast<double>(i), static_cast<double>(out)));
  }
}

}  // namespace Audio::Synthesis
