/*
 * Builds one cycle of a waveform by adding sine harmonics and scaling the result to a peak of 1.
 * The slow std::sin work is done here once, so that playback only has to interpolate.
 */
#include "audio/synthesis/wavetable.h"

#include <algorithm>

#include "audio/synthesis/sample_buffer.h"

namespace Audio::Synthesis {

Wavetable Wavetable::FromHarmonics(std::span<const double> amplitudes) {
  std::vector<double> cycle(Size, 0.0);
  for (int i = 0; i < Size; ++i) {
    double phase = 2.0 * Pi * i / Size;
    for (std::size_t k = 0; k < amplitudes.size(); ++k)
      cycle[i] += amplitudes[k] * std::sin(phase * static_cast<double>(k + 1));
  }
  double peak = 0.0;
  for (double v : cycle) peak = std::max(peak, std::fabs(v));
  Wavetable result;
  result.table.resize(Size + 1);
  // With no harmonics, or all of them zero, the table is silent instead of dividing by zero.
  for (int i = 0; i < Size; ++i) result.table[i] = static_cast<float>(peak > 0.0 ? cycle[i] / peak : 0.0);
  // Lets AtWrapped read index + 1 from the last entry without a wrap test.
  result.table[Size] = result.table[0];
  return result;
}

const Wavetable& Wavetable::Sine() {
  static const Wavetable sine = [] {
    const double fundamental[] = {1.0};
    return FromHarmonics(fundamental);
  }();
  return sine;
}

}  // namespace Audio::Synthesis
