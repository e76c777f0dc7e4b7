#pragma once
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>

#include "audio/synthesis/sample_buffer.h"

namespace Audio::Synthesis {

// A sound made in many small steps (a note, a stretch of samples), so a caller with a frame to
// keep (the browser's main thread) can make it a few milliseconds at a time. Run in full, it
// gives exactly what the same steps give in slices.
class RenderJob {
 public:
  using Step = std::function<void()>;

  void Then(Step step) { steps.push_back(std::move(step)); }
  bool Done() const { return steps.empty(); }
  // Runs steps until none is left or the budget is spent (a step is never cut); true while
  // steps remain.
  bool RunFor(std::chrono::microseconds budget);
  void RunAll();
  // The finished sound; the job's output buffer, taken.
  Samples Take() { return std::move(out); }
  Samples& Out() { return out; }

  using Effect = std::function<float(float sample, std::size_t frame)>;
  // Queues a stateful effect (filter, reverb) over a looping signal in stretches, fed the loop's
  // end first to warm its state up, as ProcessAsLoop does. `samples` must outlive the steps.
  void ThenAsLoop(Samples& samples, std::size_t warmupFrames, Effect effect, std::size_t chunk = DefaultChunk);
  // Queues fn(from, to) over [0, frames) in stretches.
  void ThenInChunks(std::size_t frames, std::function<void(std::size_t, std::size_t)> fn,
                    std::size_t chunk = DefaultChunk);

  static constexpr std::size_t DefaultChunk = 1 << 14;

 private:
  std::deque<Step> steps;
  Samples out;
};

}  // namespace Audio::Synthesis
