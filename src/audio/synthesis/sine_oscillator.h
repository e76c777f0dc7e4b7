#pragma once
#include "audio/synthesis/sample_buffer.h"
#include "audio/synthesis/wavetable.h"

namespace Audio::Synthesis {

// A sine whose frequency may change every sample (glides, sweeps) without phase jumps.
class SineOscillator {
 public:
  float Next(double hz) {
    float value = Wavetable::Sine().At(phase);
    phase += hz / SampleRate;
    phase -= static_cast<double>(static_cast<long long>(phase));
    return value;
  }

 private:
  double phase = 0.0;
};

}  // namespace Audio::Synthesis
