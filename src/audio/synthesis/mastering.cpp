/*
 * Measures and sets levels in place; FinishEffect chains filter, fades and gain.
 */
#include "audio/synthesis/mastering.h"

#include <algorithm>
#include <cmath>

#include "audio/synthesis/envelopes.h"
#include "audio/synthesis/one_pole_filter.h"

namespace Audio::Synthesis {

float PeakAmplitude(const Samples& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void NormalizePeak(Samples& samples, double peakDbfs) {
  float peak = PeakAmplitude(samples);
  // Silence has no peak to divide by.
  if (peak <= 0.0f) return;
  // For example, -6 dBFS is about 0.5, so a peak of 0.25 gets a gain near 2.
  auto gain = static_cast<float>(std::pow(10.0, peakDbfs / 20.0) / peak);
  for (float& s : samples) s *= gain;
}

void FinishEffect(Samples& samples, double fadeInSeconds, double fadeOutSeconds, double peakDbfs) {
  OnePoleFilter dcBlock(20.0);
  for (float& s : samples) s = dcBlock.Highpass(s);
  ApplyEdgeFades(samples, fadeInSeconds, fadeOutSeconds);
  // Must come last, since the filter and fades can change the peak.
  NormalizePeak(samples, peakDbfs);
}

}  // namespace Audio::Synthesis
