/*
 * Reads a monotonic clock in nanoseconds: on the web straight from clock_gettime, elsewhere by
 * converting the time since epoch of std::chrono::steady_clock.
 */
#include "platform/steady_clock.h"

#ifdef __EMSCRIPTEN__
#include <time.h>
#endif

namespace Platform {

SteadyClock::time_point SteadyClock::now() noexcept {
#ifdef __EMSCRIPTEN__
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
#else
  return time_point(std::chrono::duration_cast<duration>(std::chrono::steady_clock::now().time_since_epoch()));
#endif
}

}  // namespace Platform
