/*
 * Checks how ObjectArena carves small allocations out of shared blocks, and when it lets those
 * blocks go or keeps them as spares. The direct tests hand their carvings back through Release
 * with the size given to Allocate, and the block tests read the result from BlocksInUse and
 * SpareBlocks. Counts of blocks in use are compared with one taken at the start, as earlier work
 * may still hold blocks. The last test reaches the arena through scene objects instead of calling
 * it.
 */
#include "platform/object_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "support/platform_fixtures.h"

#if defined(__SANITIZE_ADDRESS__)
#define ARENA_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARENA_TEST_ASAN 1
#endif
#endif
#ifdef ARENA_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {
using namespace Platform;

// Integers allow remainders and distances between separate carvings, which pointer arithmetic
// defines only within one array.
std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(ObjectArenaTest, CarvingsMadeTogetherLieInOrderAlignedAndApart) {
  struct Case {
    std::size_t size, alignment;
  };
  const Case cases[] = {{1, 1}, {24, 8}, {40, 16}, {100, 32}, {7, 64}, {300, 16}};
  std::vector<char*> carved;
  for (const Case& c : cases) {
    auto* p = static_cast<char*>(ObjectArena::Allocate(c.size, c.alignment));
    EXPECT_EQ(Address(p) % c.alignment, 0u) << "size " << c.size << " wants alignment " << c.alignment;
    // Holds even where less was asked for: the {1, 1} case must still come back aligned for a
    // pointer.
    EXPECT_EQ(Address(p) % alignof(void*), 0u) << "size " << c.size;
    std::memset(p, 0xAB, c.size);
    carved.push_back(p);
  }
  // Six small carvings in a fresh thread's block or the one it carves: consecutive unless a
  // block filled up between two of them.
  int backwards = 0;
  for (std::size_t i = 1; i < carved.size(); ++i) {
    EXPECT_GE(Address(carved[i]), Address(carved[i - 1]) + cases[i - 1].size) << "carving " << i << " overlaps";
    if (Address(carved[i]) - Address(carved[i - 1]) > ObjectArena::BlockBytes) ++backwards;
  }
  EXPECT_LE(backwards, 1) << "carvings made together lie together";
  for (std::size_t i = 0; i < carved.size(); ++i) ObjectArena::Release(carved[i], cases[i].size);
}

TEST(ObjectArenaTest, ABlockIsLetGoOnceEverythingCarvedFromItIsReleased) {
  const std::size_t before = ObjectArena::BlocksInUse();
  constexpr std::size_t Size = 1000;
  // Enough for more than three blocks of 64 KiB.
  const std::size_t count = 4 * ObjectArena::BlockBytes / Size;
  std::vector<void*> carved;
  for (std::size_t i = 0; i < count; ++i) carved.push_back(ObjectArena::Allocate(Size));
  // With 64 KiB blocks, count is 262144 / 1000 = 262, and at most 65 carvings fit in a block. The
  // first of them may go into a block that is already part of before.
  EXPECT_GE(ObjectArena::BlocksInUse(), before + 3);
  for (void* p : carved) ObjectArena::Release(p, Size);
  // Only the block still being carved from stays.
  EXPECT_LE(ObjectArena::BlocksInUse(), before + 1);
}

TEST(ObjectArenaTest, EmptiedBlocksAreKeptAndCarvedAgain) {
  constexpr std::size_t Size = 1000;
  const std::size_t count = 4 * ObjectArena::BlockBytes / Size;
  auto carveAndRelease = [count] {
    std::vector<void*> carved;
    for (std::size_t i = 0; i < count; ++i) carved.push_back(ObjectArena::Allocate(Size));
    for (void* p : carved) ObjectArena::Release(p, Size);
  };
  carveAndRelease();
  const std::size_t spare = ObjectArena::SpareBlocks();
  EXPECT_GE(spare, 3u) << "three of the four blocks were emptied and are no longer carved from";
  carveAndRelease();
  // Fresh blocks would turn spare as well once emptied and raise the number, so equality shows
  // reuse.
  EXPECT_EQ(ObjectArena::SpareBlocks(), spare) << "the second round carves the spares again, not new blocks";
}

TEST(ObjectArenaTest, ALargeAllocationHasABlockOfItsOwn) {
  const std::size_t before = ObjectArena::BlocksInUse();
  // One byte past the limit. The count must rise by exactly one and fall back on release, as no
  // block is left open for further carving.
  const std::size_t size = ObjectArena::LargestCarved + 1;
  auto* p = static_cast<char*>(ObjectArena::Allocate(size));
  std::memset(p, 1, size);
  EXPECT_EQ(ObjectArena::BlocksInUse(), before + 1);
  ObjectArena::Release(p, size);
  EXPECT_EQ(ObjectArena::BlocksInUse(), before);
}

TEST(ObjectArenaTest, WhatAnEndedThreadCarvedIsReleasedFromAnother) {
  const std::size_t before = ObjectArena::BlocksInUse();
  void* p = nullptr;
  // join() orders the thread's write to p before the reads below and makes sure the thread has
  // ended.
  std::thread([&p] { p = ObjectArena::Allocate(64); }).join();
  EXPECT_EQ(ObjectArena::BlocksInUse(), before + 1) << "the carving keeps its block after its thread ended";
  ObjectArena::Release(p, 64);
  EXPECT_EQ(ObjectArena::BlocksInUse(), before);
}

TEST(ObjectArenaTest, UnderTheAddressSanitizerOnlyWhatIsHandedOutCanBeTouched) {
#ifdef ARENA_TEST_ASAN
  auto* p = static_cast<char*>(ObjectArena::Allocate(48));
  // Null means that no byte of the region is poisoned; otherwise the first poisoned address comes
  // back.
  EXPECT_EQ(__asan_region_is_poisoned(p, 48), nullptr);
  EXPECT_TRUE(__asan_address_is_poisoned(p + 48)) << "past the carving";
  ObjectArena::Release(p, 48);
  EXPECT_TRUE(__asan_address_is_poisoned(p)) << "a released carving";
#else
  GTEST_SKIP() << "built without the address sanitizer";
#endif
}

class ObjectArenaSceneTest : public TestSupport::EngineTest {};

TEST_F(ObjectArenaSceneTest, ALeftSceneGivesItsBlocksBack) {
  engine.RegisterScene("Empty", [](Scene&) {});
  // Starting from an empty scene keeps the objects of an earlier one out of the count.
  engine.LoadSceneImmediate("Empty");
  const std::size_t before = ObjectArena::BlocksInUse();
  // An object with a component takes well over 200 bytes, so 2000 of them fill several blocks.
  LoadScene([this](Scene& scene) {
    for (int i = 0; i < 2000; ++i)
      scene.CreateObject("Item").AddComponent<TestSupport::LifecycleProbe>(journal, "item");
  });
  // 2000 objects of 200 bytes make 400000 bytes, a little over six blocks of 64 KiB.
  EXPECT_GE(ObjectArena::BlocksInUse(), before + 4);
  engine.LoadSceneImmediate("Empty");
  EXPECT_LE(ObjectArena::BlocksInUse(), before + 1);
}

}  // namespace
