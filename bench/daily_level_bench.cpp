#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "generator/daily_level.h"

namespace {

using namespace Generator;

const ShapeCatalogue& Catalogue() {
  static const ShapeCatalogue catalogue =
      ShapeCatalogue::Load(std::filesystem::path(TESSEL_SOURCE_ASSETS) / "shapes.json");
  return catalogue;
}

// A day's puzzle made on the device when the map's button is pressed (budget 50 ms): each
// iteration makes a different day's, over a year of days, so slow days count too.
void BM_DailyLevel(benchmark::State& state) {
  const DailyLevel maker(Catalogue());
  long day = Platform::CalendarDate::Parse("2027-01-01")->DayNumber();
  long made = 0;
  double slowest = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto level = maker.Make(Platform::CalendarDate::FromDayNumber(day + made % 365));
    benchmark::DoNotOptimize(level.ShapeData.data());
    slowest =
        std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    ++made;
  }
  state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_DailyLevel)->Unit(benchmark::kMillisecond)->Iterations(365);

}  // namespace
