// Loading a save file with many star rows: the read, the parse and the check for a level listed
// twice all grow linearly with the rows.
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench_support.h"
#include "platform/log.h"
#include "progress/save_data.h"

namespace {

void BM_SaveLoadManyRows(benchmark::State& state) {
  BenchSupport::ScratchFolder folder;
  const auto file = folder.path / "saves.json";
  {
    std::ofstream out(file);
    out << "{\"hints\": 10, \"currentLevelIndex\": 5, \"levelStarsData\": [";
    for (int64_t i = 0; i < state.range(0); ++i)
      out << (i ? ", " : "") << "{\"levelName\": \"level_" << i << "\", \"stars\": 3}";
    out << "]}";
  }
  Platform::LogCapture quiet;
  for (auto _ : state) {
    Misc::SaveData save(file);
    benchmark::DoNotOptimize(save.LevelStars().size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveLoadManyRows)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
