#include "platform/object_arena.h"

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/plain_mutex.h"

#if defined(__SANITIZE_ADDRESS__)
#define TESSEL_ARENA_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSEL_ARENA_POISONS 1
#endif
#endif
#ifdef TESSEL_ARENA_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace Platform {
namespace {

// Under the address sanitizer what is not handed out is poisoned, so a use after release or a
// second release is reported as it would be for the system's allocator.
void Poison([[maybe_unused]] const void* start, [[maybe_unused]] std::size_t bytes) {
#ifdef TESSEL_ARENA_POISONS
  ASAN_POISON_MEMORY_REGION(start, bytes);
#endif
}
void Unpoison([[maybe_unused]] const void* start, [[maybe_unused]] std::size_t bytes) {
#ifdef TESSEL_ARENA_POISONS
  ASAN_UNPOISON_MEMORY_REGION(start, bytes);
#endif
}

struct alignas(std::max_align_t) Block {
  // Carvings not yet released; while a thread carves from the block, every carving it could
  // still make counts as well, so the carving itself needs no count of its own.
  std::atomic<std::size_t> live{1};
  std::size_t bytes = 0;
  char* Data() { return reinterpret_cast<char*>(this + 1); }
  char* End() { return reinterpret_cast<char*>(this) + bytes; }
};

// Each carving is preceded by the address of its block; a spare block links the next in its data.
constexpr std::size_t HeaderBytes = sizeof(void*);
// More carvings than a block can hold: each takes its header and at least as many bytes again.
constexpr std::size_t CarvingsAtMost = ObjectArena::BlockBytes / (2 * HeaderBytes) + 1;

std::atomic<std::size_t> blocksInUse{0};

// Emptied full-size blocks are kept for the next scene instead of going back to the system,
// which would hand them back as fresh pages to be faulted in and cleared again. They are never
// more than were held at once, so the peak is unchanged.
struct Spares {
  PlainMutex mutex;
  Block* first = nullptr;  // linked through each block's first bytes of data
  std::size_t count = 0;
};
constinit Spares spares;

Block*& NextSpare(Block* block) { return *reinterpret_cast<Block**>(block->Data()); }

Block* TakeSpare() {
  std::lock_guard lock(spares.mutex);
  Block* block = spares.first;
  if (!block) return nullptr;
  Unpoison(block->Data(), HeaderBytes);
  spares.first = NextSpare(block);
  --spares.count;
  return block;
}

Block* NewBlock(std::size_t bytes) {
  if (bytes == ObjectArena::BlockBytes)
    if (Block* spare = TakeSpare()) {
      blocksInUse.fetch_add(1, std::memory_order_relaxed);
      Poison(spare->Data(), bytes - sizeof(Block));
      return spare;
    }
  void* memory = ::operator new(bytes);
  auto* block = new (memory) Block;
  block->bytes = bytes;
  blocksInUse.fetch_add(1, std::memory_order_relaxed);
  Poison(block->Data(), bytes - sizeof(Block));
  return block;
}

void Drop(Block* block, std::size_t count = 1) noexcept {
  if (block->live.fetch_sub(count, std::memory_order_acq_rel) != count) return;
  blocksInUse.fetch_sub(1, std::memory_order_relaxed);
  std::size_t bytes = block->bytes;
  if (bytes == ObjectArena::BlockBytes) {
    std::lock_guard lock(spares.mutex);
    Unpoison(block->Data(), HeaderBytes);
    NextSpare(block) = spares.first;
    spares.first = block;
    ++spares.count;
    return;
  }
  Unpoison(block, bytes);
  block->~Block();
  ::operator delete(block);
}

char* AlignUp(char* at, std::size_t alignment) {
  auto past = reinterpret_cast<std::uintptr_t>(at) % alignment;
  return past ? at + (alignment - past) : at;
}

char* Hand(Block* block, char* at, std::size_t size) {
  Unpoison(at - HeaderBytes, HeaderBytes + size);
  reinterpret_cast<Block**>(at)[-1] = block;
  return at;
}

// The block a thread carves from. Trivial, so it can still be read while the thread ends.
struct Carver {
  Block* block = nullptr;
  char* next = nullptr;
  std::size_t carved = 0;  // from this block
  bool closed = false;     // the thread is ending: from now on every carving gets a block of its own
};
thread_local constinit Carver carver;

// Releases of one block in a row, counted here and told the block at once: a scene is released
// in the order it was made, so a block hears once for many carvings, not once for each (a count
// on a block is an atomic step the processor must finish before it goes on).
struct Releases {
  Block* block = nullptr;
  std::size_t count = 0;
};
thread_local constinit Releases releases;

void SettleReleases() noexcept {
  if (!releases.block) return;
  Block* block = releases.block;
  std::size_t count = releases.count;
  releases = {};
  Drop(block, count);
}

// The carver's block is done with: the carvings it did not make are taken off its count.
void LeaveCarverBlock() noexcept {
  if (carver.block) Drop(carver.block, CarvingsAtMost - carver.carved);
  carver.block = nullptr;
  carver.next = nullptr;
  carver.carved = 0;
}

// Lets go of the thread's block and its counted releases when the thread ends.
struct CarverRelease {
  ~CarverRelease() {
    SettleReleases();
    LeaveCarverBlock();
    carver.closed = true;
  }
};
thread_local CarverRelease carverRelease;

void* AllocateAlone(std::size_t size, std::size_t alignment) {
  Block* block = NewBlock(sizeof(Block) + HeaderBytes + alignment + size);
  block->live.store(1, std::memory_order_relaxed);  // a spare may have been taken
  return Hand(block, AlignUp(block->Data() + HeaderBytes, alignment), size);
}

}  // namespace

void* ObjectArena::Allocate(std::size_t size, std::size_t alignment) {
  if (alignment < HeaderBytes) alignment = HeaderBytes;
  if (size + alignment > LargestCarved || carver.closed) return AllocateAlone(size, alignment);
  char* at = carver.block ? AlignUp(carver.next + HeaderBytes, alignment) : nullptr;
  if (!at || at + size > carver.block->End()) {
    (void)&carverRelease;  // constructs it on this thread, so the block is let go at its end
    LeaveCarverBlock();
    carver.block = NewBlock(BlockBytes);
    carver.block->live.store(CarvingsAtMost, std::memory_order_relaxed);
    at = AlignUp(carver.block->Data() + HeaderBytes, alignment);
  }
  ++carver.carved;
  carver.next = at + size;
  return Hand(carver.block, at, size);
}

void ObjectArena::Release(void* pointer, std::size_t size) noexcept {
  if (!pointer) return;
  auto* at = static_cast<char*>(pointer);
  Block* block = reinterpret_cast<Block**>(at)[-1];
  Poison(at - HeaderBytes, HeaderBytes + size);
  // A block of its own goes at once; a shared one may wait for the next release of another,
  // but not on a thread that is ending, which would not tell it.
  if (block->bytes != BlockBytes || carver.closed) return Drop(block);
  if (releases.block == block) {
    ++releases.count;
    return;
  }
  SettleReleases();
  (void)&carverRelease;  // constructs it on this thread, so the count is told at its end
  releases = {block, 1};
}

std::size_t ObjectArena::BlocksInUse() {
  SettleReleases();
  return blocksInUse.load(std::memory_order_relaxed);
}

std::size_t ObjectArena::SpareBlocks() {
  SettleReleases();
  std::lock_guard lock(spares.mutex);
  return spares.count;
}

}  // namespace Platform
