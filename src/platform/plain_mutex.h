#pragma once
#include <mutex>  // std::lock_guard and std::unique_lock take either

namespace Platform {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// The web build runs on one thread: there is nothing to wait for, and std::mutex would bring the
// library's error reporting (and printf with it) into the download for a lock that cannot fail.
class PlainMutex {
 public:
  constexpr PlainMutex() = default;
  void lock() {}
  bool try_lock() { return true; }
  void unlock() {}
};
#else
using PlainMutex = std::mutex;
#endif

}  // namespace Platform
