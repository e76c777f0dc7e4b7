// The menu scene for a long game: the level map of 200 to 20000 levels, half of them won.
// Building it, one frame of it with its draw list, and leaving it. bench/scaling.py prints how
// each grows from 1000 to 20000 levels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "bench_support.h"
#include "gameplay/data/level.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/object_arena.h"
#include "ui/map/map_button.h"

namespace {

using namespace Platform;
using Gameplay::Data::Level;
using Gameplay::Data::LevelPtr;

std::string LevelName(int i) {
  std::string number = std::to_string(i + 1);
  return "level_" + std::string(number.size() < 5 ? 5 - number.size() : 0, '0') + number;
}

// The map reads only a level's place and name, so the levels share one small board.
std::vector<LevelPtr> ManyLevels(int count) {
  std::vector<LevelPtr> levels;
  for (int i = 0; i < count; ++i) {
    auto level = std::make_shared<Level>();
    level->Name = LevelName(i);
    level->SourcePath = level->Name + ".json";
    levels.push_back(level);
  }
  return levels;
}

// A save with the first half of the levels won, their stars varying.
auto SaveWithHalfWon(int count) {
  return [count](const std::filesystem::path& folder) {
    int won = count / 2;
    std::ofstream out(folder / "saves.json");
    out << "{\"hints\": 10, \"currentLevelIndex\": " << won - 1 << ", \"levelStarsData\": [";
    for (int i = 0; i < won; ++i)
      out << (i ? ", " : "") << "{\"levelName\": \"" << LevelName(i) << "\", \"stars\": " << 1 + i % 3 << "}";
    out << "]}\n";
  };
}

struct MenuFixture : BenchSupport::GameContent {
  explicit MenuFixture(int levels) : GameContent(ManyLevels(levels), SaveWithHalfWon(levels)) {
    // Another scene to leave to and to come from: its own teardown and build cost nothing.
    engine->RegisterScene("Empty", [](Scene&) {});
  }
  // Loaded, then one frame: the map is built when the scene starts, and laid out in that frame.
  void EnterMenu() {
    engine->LoadSceneImmediate("Menu");
    engine->Frame(1.0 / 60.0);
  }
  std::size_t Buttons() const { return engine->ActiveScene().FindObjectsOfType<UI::Map::MapButton>().size(); }
};

// The heap in use now, in bytes, less the object blocks kept spare; 0 where the C library cannot tell.
double HeapInUse() {
#if defined(__GLIBC__)
  struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) -
         static_cast<double>(ObjectArena::SpareBlocks() * ObjectArena::BlockBytes);
#else
  return 0;
#endif
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int levels : {200, 1000, 5000, 20000}) b->Arg(levels);
  b->Unit(benchmark::kMillisecond);
}

void BM_MenuBuild(benchmark::State& state) {
  int levels = static_cast<int>(state.range(0));
  MenuFixture game(levels);
  if (!game.ok) return state.SkipWithError("the game content did not load");
  std::size_t buttons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.engine->LoadSceneImmediate("Empty");
    state.ResumeTiming();
    game.EnterMenu();
    state.PauseTiming();
    buttons = game.Buttons();
    state.ResumeTiming();
  }
  if (buttons != static_cast<std::size_t>(levels)) state.SkipWithError("the map does not hold one button per level");
  state.counters["buttons"] = static_cast<double>(buttons);
  // What a map button costs in memory: the heap the built menu holds over the empty scene's.
  game.engine->LoadSceneImmediate("Empty");
  double before = HeapInUse();
  game.EnterMenu();
  state.counters["heap_bytes_per_button"] = (HeapInUse() - before) / levels;
}
BENCHMARK(BM_MenuBuild)->Apply(Sizes);

// A frame of that menu once built, with its draw list: what a player scrolling it pays.
void BM_MenuFrame(benchmark::State& state) {
  MenuFixture game(static_cast<int>(state.range(0)));
  if (!game.ok) return state.SkipWithError("the game content did not load");
  game.EnterMenu();
  for (int i = 0; i < 60; ++i) game.engine->Frame(1.0 / 60.0);
  DrawList list;
  for (auto _ : state) {
    game.engine->Frame(1.0 / 60.0);
    list = BuildDrawList(*game.engine);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["draw_items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_MenuFrame)->Apply(Sizes);

// Memory read and written through twice the last-level cache, so nothing of the menu is left in it.
void EvictCaches() {
  static std::vector<unsigned char> scratch(std::size_t{64} << 20);
  for (std::size_t i = 0; i < scratch.size(); i += 64) scratch[i] = static_cast<unsigned char>(scratch[i] + 1);
  benchmark::DoNotOptimize(scratch.data());
}

// Loading another scene from the built menu: the map's objects destroyed, with the caches
// cleared first or not.
void MeasureMenuLeave(benchmark::State& state, bool fromMemory) {
  MenuFixture game(static_cast<int>(state.range(0)));
  if (!game.ok) return state.SkipWithError("the game content did not load");
  for (auto _ : state) {
    state.PauseTiming();
    game.EnterMenu();
    if (fromMemory) EvictCaches();
    state.ResumeTiming();
    game.engine->LoadSceneImmediate("Empty");
  }
  if (!game.engine->ActiveScene().Objects().empty()) state.SkipWithError("the menu's objects outlived it");
}

void BM_MenuLeave(benchmark::State& state) { MeasureMenuLeave(state, false); }
BENCHMARK(BM_MenuLeave)->Apply(Sizes);

// The same, with the cache as a player leaves it: a map shown for a while keeps only what shows of
// it in the cache, so the leave reads the rest from memory at every size. Beside the figure
// above, where a small map is still in the cache from its build, it tells what the memory costs
// from what the work does.
void BM_MenuLeaveFromMemory(benchmark::State& state) { MeasureMenuLeave(state, true); }
// A fixed count: each iteration waits on a build and the eviction, far longer than what it times.
BENCHMARK(BM_MenuLeaveFromMemory)->Apply(Sizes)->Iterations(40);

}  // namespace
