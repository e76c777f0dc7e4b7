#pragma once
#include "audio/synthesis/sample_buffer.h"
#include "audio/synthesis/wavetable.h"

namespace Audio::Synthesis {

// Raised-cosine rise from 0 at t = 0 to 1 at t = duration: no corner, so no click.
inline double SmoothRise(double t, double duration) {
  if (t <= 0.0) return 0.0;
  if (t >= duration) return 1.0;
  // cos(x) read from the sine table: the music computes this for millions of samples.
  return 0.5 - 0.5 * Wavetable::Sine().AtWrapped(0.25 + 0.5 * t / duration);
}

// 1 until releaseStart, then a raised-cosine fall to 0 over releaseLength.
inline double SmoothRelease(double t, double releaseStart, double releaseLength) {
  return 1.0 - SmoothRise(t - releaseStart, releaseLength);
}

// Smooth attack, then exponential decay with time constant decayTau; 0 before t = 0.
double AttackDecay(double t, double attack, double decayTau);

// Raised-cosine fades over the first and last seconds of the buffer.
void ApplyEdgeFades(Samples& samples, double fadeInSeconds, double fadeOutSeconds);

}  // namespace Audio::Synthesis
