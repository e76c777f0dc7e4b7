/*
 * Shared sample format, with conversions from seconds to frames and back and from MIDI notes to
 * hertz.
 */
#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

namespace Audio::Synthesis {

inline constexpr int SampleRate = 44100;
inline constexpr double Pi = 3.14159265358979323846;

// Mono samples at SampleRate, nominally in [-1, 1].
using Samples = std::vector<float>;

// Rounds to the nearest frame; negative times give 0 instead of wrapping to a huge unsigned count.
inline std::size_t SecondsToFrames(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * SampleRate));
}

inline double FrameToSeconds(std::size_t frame) { return static_cast<double>(frame) / SampleRate; }

inline double MidiToHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

}  // namespace Audio::Synthesis
