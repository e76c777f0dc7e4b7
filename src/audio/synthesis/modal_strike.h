#pragma once
#include <span>

namespace Audio::Synthesis {

// One vibration mode of a struck object: frequency as a multiple of the fundamental, level, and
// how fast it dies away. Wood and bells are sums of a few of these.
struct Partial {
  double Ratio;
  double Level;
  double DecayTau;
};

// The struck object t seconds after the strike; attack softens the onset of every mode.
double StrikeModes(double t, double fundamentalHz, std::span<const Partial> partials, double attack);

}  // namespace Audio::Synthesis
