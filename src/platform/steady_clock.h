#pragma once
#include <chrono>

namespace Platform {

// std::chrono::steady_clock's equal. On the web the library's clock would bring its error
// reporting (and printf with it) into the download for a failure the browser's clock never has.
struct SteadyClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<SteadyClock>;
  static constexpr bool is_steady = true;
  static time_point now() noexcept;
};

}  // namespace Platform
