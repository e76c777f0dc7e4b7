#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

// Where game objects and components live. A scene makes thousands of them together and drops
// them together, so they are carved one after another from large blocks: what is made together
// lies together in memory, and a block goes back to the system when the last thing carved from
// it is released. Each thread carves from a block of its own; releasing is safe from any thread.
class ObjectArena {
 public:
  static constexpr std::size_t BlockBytes = std::size_t{64} * 1024;
  // Anything larger than this gets a block to itself.
  static constexpr std::size_t LargestCarved = BlockBytes / 8;

  // At the alignment asked for, and at least a pointer's.
  static void* Allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t));
  // Size as allocated: the class's sized operator delete passes it.
  static void Release(void* pointer, std::size_t size) noexcept;

  // Blocks that hold a carving or are being carved from, on every thread.
  static std::size_t BlocksInUse();
  // Emptied blocks kept for reuse rather than handed back to the system.
  static std::size_t SpareBlocks();
};

// A base that gives a class, and every class derived from it, the arena's operators new and delete.
struct ArenaAllocated {
  static void* operator new(std::size_t size) { return ObjectArena::Allocate(size); }
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    return ObjectArena::Allocate(size, static_cast<std::size_t>(alignment));
  }
  static void operator delete(void* pointer, std::size_t size) noexcept { ObjectArena::Release(pointer, size); }
  static void operator delete(void* pointer, std::size_t size, std::align_val_t) noexcept {
    ObjectArena::Release(pointer, size);
  }
};

// A T made in the arena at its own alignment: new gives every class that of max_align_t, which
// for the many classes that need only a pointer's wastes a pointer's bytes beside half of them.
template <typename T, typename... Args>
std::unique_ptr<T> MakeInArena(Args&&... args) {
  static_assert(std::is_base_of_v<ArenaAllocated, T>, "freed through the arena's operator delete");
  void* memory = ObjectArena::Allocate(sizeof(T), alignof(T));
  try {
    return std::unique_ptr<T>(::new (memory) T(std::forward<Args>(args)...));
  } catch (...) {
    ObjectArena::Release(memory, sizeof(T));
    throw;
  }
}

// For the lists objects keep (their components, children): carved beside the objects that own them.
template <typename T>
struct ArenaAllocator {
  using value_type = T;
  // The size of one element, which for a list of pointers is a pointer's.
  static constexpr std::size_t ElementBytes = sizeof(T);  // NOLINT(bugprone-sizeof-expression)
  ArenaAllocator() = default;
  template <typename U>
  explicit ArenaAllocator(const ArenaAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(ObjectArena::Allocate(n * ElementBytes, alignof(T))); }
  void deallocate(T* pointer, std::size_t n) noexcept { ObjectArena::Release(pointer, n * ElementBytes); }
  friend bool operator==(const ArenaAllocator&, const ArenaAllocator&) { return true; }
};

template <typename T>
using ArenaVector = std::vector<T, ArenaAllocator<T>>;

}  // namespace Platform
