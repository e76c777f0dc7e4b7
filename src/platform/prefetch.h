#pragma once

namespace Platform {

// Asks the memory for the cache line holding the address, for a walk over many objects to do so
// some steps ahead of reading it; a hint that does nothing where the compiler has none.
inline void Prefetch([[maybe_unused]] const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#endif
}

}  // namespace Platform
