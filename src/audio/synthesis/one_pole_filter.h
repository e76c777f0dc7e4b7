#pragma once
#include <cmath>

#include "audio/synthesis/sample_buffer.h"

namespace Audio::Synthesis {

// 6 dB per octave smoothing; Highpass is the input minus the low band, used to strip DC.
class OnePoleFilter {
 public:
  explicit OnePoleFilter(double cutoffHz = 1000.0) { SetCutoff(cutoffHz); }

  void SetCutoff(double cutoffHz) { coefficient = 1.0 - std::exp(-2.0 * Pi * cutoffHz / SampleRate); }

  float Lowpass(float input) {
    state += coefficient * (input - state);
    return static_cast<float>(state);
  }

  float Highpass(float input) { return input - Lowpass(input); }

 private:
  double coefficient = 0.0;
  double state = 0.0;
};

}  // namespace Audio::Synthesis
