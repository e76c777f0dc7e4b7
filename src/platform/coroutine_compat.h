#pragma once
// libc++ 14 (the web toolchain) only ships the coroutine TS header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Platform::Coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Platform::Coro
#else
#include <experimental/coroutine>
namespace Platform::Coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Platform::Coro
#endif
