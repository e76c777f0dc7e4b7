/*
 * Splits a signal into low, band and high outputs from one pair of integrator states. Set changes
 * only the coefficients, so the cutoff can move between samples without resetting the sound.
 */
#include "audio/synthesis/state_variable_filter.h"

#include <algorithm>
#include <cmath>

#include "audio/synthesis/sample_buffer.h"

namespace Audio::Synthesis {

void StateVariableFilter::Set(double cutoffHz, double q) {
  // The upper limit keeps tan clear of its pole at half the sample rate.
  double cutoff = std::clamp(cutoffHz, 10.0, SampleRate * 0.45);
  double g = std::tan(Pi * cutoff / SampleRate);
  k = 1.0 / std::max(q, 0.05);
  a1 = 1.0 / (1.0 + g * (g + k));
  a2 = g * a1;
  a3 = g * a2;
}

StateVariableFilter::Outputs StateVariableFilter::Process(float input) {
  double v3 = input - ic2;
  double v1 = a1 * ic1 + a2 * v3;
  double v2 = ic2 + a2 * ic1 + a3 * v3;
  ic1 = 2.0 * v1 - ic1;
  ic2 = 2.0 * v2 - ic2;
  return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(input - k * v1 - v2)};
}

}  // namespace Audio::Synthesis
