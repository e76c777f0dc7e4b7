#pragma once
#include <algorithm>
#include <cstddef>

#include "audio/synthesis/sample_buffer.h"

namespace Audio::Synthesis {

// A buffer exactly one loop long. Whatever is written past its end continues at its start, so a
// note's tail rings across the seam just as it will when the track repeats.
class LoopBuffer {
 public:
  explicit LoopBuffer(std::size_t frames) : samples(frames, 0.0f) {}

  // Adds count values from next() starting at frame start (taken modulo the loop length).
  template <typename Generator>
  void Add(std::size_t start, std::size_t count, Generator&& next) {
    if (samples.empty()) return;
    std::size_t at = start % samples.size();
    for (std::size_t i = 0; i < count; ++i) {
      samples[at] += static_cast<float>(next());
      if (++at == samples.size()) at = 0;
    }
  }

  void AddScaled(std::size_t start, const Samples& note, double level) {
    auto gain = static_cast<float>(level);
    std::size_t i = 0;
    Add(start, note.size(), [&] { return note[i++] * gain; });
  }

  std::size_t Frames() const { return samples.size(); }
  Samples& Data() { return samples; }
  const Samples& Data() const { return samples; }

 private:
  Samples samples;
};

// Runs a stateful effect (filter, reverb) over a looping signal. The end of the loop is fed in
// first only to warm the state up, so the kept pass starts with the state its own end leaves
// behind: no seam. warmupFrames must outlast the effect's memory (a reverb's decay).
template <typename Step>
void ProcessAsLoop(Samples& samples, std::size_t warmupFrames, Step&& step) {
  std::size_t warmup = std::min(warmupFrames, samples.size());
  for (std::size_t i = samples.size() - warmup; i < samples.size(); ++i) step(samples[i], i);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(step(samples[i], i));
}

}  // namespace Audio::Synthesis
