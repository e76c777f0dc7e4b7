#pragma once
#include <exception>
#include <utility>

#include "platform/coroutine_compat.h"

namespace Platform {

enum class WaitKind { None, ScaledSeconds, RealtimeSeconds, NextFrame };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
};

// A timed sequence: a coroutine a component runs on itself. Start it with
// Component::StartSequence; it runs at once up to its first co_await.
class Sequence {
 public:
  struct promise_type {
    WaitRequest wait;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    Coro::suspend_always initial_suspend() noexcept { return {}; }
    Coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }
    std::exception_ptr failure;
  };
  using Handle = Coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle(h) {}
  Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  Handle Release() { return std::exchange(handle, {}); }
  bool Valid() const { return static_cast<bool>(handle); }

 private:
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  Handle handle;
};

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = request; }
  void await_resume() const noexcept {}
};

// Resumes on the first later frame whose scaled game time has reached now + seconds.
inline WaitAwaiter Wait(double seconds) { return {{WaitKind::ScaledSeconds, seconds}}; }
// Same, in real time: not affected by the time scale.
inline WaitAwaiter WaitRealtime(double seconds) { return {{WaitKind::RealtimeSeconds, seconds}}; }
// Resumes on the next frame.
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0}}; }

}  // namespace Platform
