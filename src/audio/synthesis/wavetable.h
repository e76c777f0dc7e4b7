#pragma once
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace Audio::Synthesis {

// One cycle of a waveform, read with linear interpolation: far cheaper than std::sin per sample,
// which matters for the 40-second music render.
class Wavetable {
 public:
  // amplitudes[k] is the level of harmonic k + 1; the result is scaled to a peak of 1.
  static Wavetable FromHarmonics(std::span<const double> amplitudes);
  static const Wavetable& Sine();

  // phase in cycles, any value.
  float At(double phase) const { return AtWrapped(phase - std::floor(phase)); }

  // phase in [0, 1]: for inner loops that keep their phase wrapped themselves.
  float AtWrapped(double phase) const {
    double position = phase * Size;
    int index = std::min(static_cast<int>(position), Size - 1);  // a wrap can round up to exactly 1
    auto fraction = static_cast<float>(position - index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
  }

  static constexpr int Size = 4096;

 private:
  std::vector<float> table;  // Size + 1 entries; the last repeats the first
};

}  // namespace Audio::Synthesis
