/*
 * Runs queued steps within a time budget or to the end, and cuts long passes over samples into
 * such steps. Both runners take a step off the queue before calling it, so a running step may
 * change the queue; ThenAsLoop needs this to put its stretches ahead of work already waiting.
 */
#include "audio/synthesis/render_job.h"

#include <algorithm>
#include <memory>

#include "platform/steady_clock.h"

namespace Audio::Synthesis {

// The clock is checked after a step, so even a zero budget gets one step done per call.
bool RenderJob::RunFor(std::chrono::microseconds budget) {
  auto until = Platform::SteadyClock::now() + budget;
  while (!steps.empty()) {
    Step step = std::move(steps.front());
    steps.pop_front();
    step();
    if (Platform::SteadyClock::now() >= until) break;
  }
  return !steps.empty();
}

void RenderJob::RunAll() {
  while (!steps.empty()) {
    Step step = std::move(steps.front());
    steps.pop_front();
    step();
  }
}

void RenderJob::ThenInChunks(std::size_t frames, std::function<void(std::size_t, std::size_t)> fn, std::size_t chunk) {
  // One copy of fn for all the stretches, not one each.
  auto shared = std::make_shared<const std::function<void(std::size_t, std::size_t)>>(std::move(fn));
  // With a chunk of 16384, 40000 frames become [0, 16384), [16384, 32768) and [32768, 40000); zero
  // frames queue nothing.
  for (std::size_t from = 0; from < frames; from += chunk)
    Then([shared, from, end = std::min(frames, from + chunk)] { (*shared)(from, end); });
}

void RenderJob::ThenAsLoop(Samples& samples, std::size_t warmupFrames, Effect effect, std::size_t chunk) {
  // The stretches share one effect because its state must carry over from each to the next.
  auto shared = std::make_shared<Effect>(std::move(effect));
  Samples* data = &samples;
  // The stretches are laid out when this step runs: the buffer's size is known by then.
  Then([this, data, shared, warmupFrames, chunk] {
    std::size_t size = data->size();
    std::size_t warmup = std::min(warmupFrames, size);
    std::deque<Step> loop;
    // The warm-up drops its results and leaves the samples as they are; only the effect's state
    // moves on.
    for (std::size_t from = size - warmup; from < size; from += chunk)
      loop.push_back([data, shared, from, end = std::min(size, from + chunk)] {
        for (std::size_t i = from; i < end; ++i) (*shared)((*data)[i], i);
      });
    for (std::size_t from = 0; from < size; from += chunk)
      loop.push_back([data, shared, from, end = std::min(size, from + chunk)] {
        for (std::size_t i = from; i < end; ++i) (*data)[i] = (*shared)((*data)[i], i);
      });
    // They go in at the front so that steps queued after this one still find the finished signal.
    steps.insert(steps.begin(), loop.begin(), loop.end());
  });
}

}  // namespace Audio::Synthesis
