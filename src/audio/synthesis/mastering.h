#pragma once
#include "audio/synthesis/sample_buffer.h"

namespace Audio::Synthesis {

inline constexpr double EffectPeakDbfs = -3.0;
inline constexpr double MusicPeakDbfs = -6.0;

float PeakAmplitude(const Samples& samples);

// Scales the buffer so its largest sample sits at peakDbfs; a silent buffer is left alone.
void NormalizePeak(Samples& samples, double peakDbfs);

// The last steps every effect shares: strip DC (a mixer would hear it as a click at the start and
// end), fade both edges to silence, and set the level.
void FinishEffect(Samples& samples, double fadeInSeconds, double fadeOutSeconds, double peakDbfs = EffectPeakDbfs);

}  // namespace Audio::Synthesis
