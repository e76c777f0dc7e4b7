/*
 * Times the level generator on a pack of 200 levels. One benchmark builds the pack on each
 * iteration; the other builds it once, before its timed loop, and then runs the checker over it.
 * Both use one shape catalogue, read from shapes.json on first use, and both report an error if
 * the result is wrong.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "generator/level_checker.h"
#include "generator/level_pack_builder.h"

namespace {

using namespace Generator;

const ShapeCatalogue& Catalogue() {
  static const ShapeCatalogue catalogue =
      ShapeCatalogue::Load(std::filesystem::path(TESSEL_SOURCE_ASSETS) / "shapes.json");
  return catalogue;
}

// The shipped pack's build: 200 outlines grown, cut, proved to have one tiling, laid out.
void BM_LevelPack200(benchmark::State& state) {
  const LevelPackBuilder builder(Catalogue());
  PackOptions options;
  options.count = 200;
  options.seed = 1;
  PackStats stats;
  std::size_t built = 0;
  for (auto _ : state) {
    built = builder.Build(options, &stats).size();
    benchmark::DoNotOptimize(built);
  }
  if (built != 200) state.SkipWithError("the pack is short");
  state.counters["outlines"] = stats.outlines;
  state.counters["cut"] = stats.cut;
}
BENCHMARK(BM_LevelPack200)->Unit(benchmark::kMillisecond);

// Checking a built pack again, as `tessel-levels check` does for each file.
void BM_CheckPack200(benchmark::State& state) {
  PackOptions options;
  options.count = 200;
  const auto pack = LevelPackBuilder(Catalogue()).Build(options);
  LevelCheckContext context;
  context.catalogue = &Catalogue();
  // Both lookups accept any name, so an absent template or tile can never add to the problems
  // counted below.
  context.hasTemplate = [](const std::string&) { return true; };
  context.hasTile = [](const std::string&) { return true; };
  std::size_t problems = 0;
  for (auto _ : state) {
    // Reset on each pass, so the final figure covers one run over the pack, not the sum of them.
    problems = 0;
    for (const PackLevel& level : pack) problems += CheckLevel(level.level, context).size();
    benchmark::DoNotOptimize(problems);
  }
  if (problems != 0) state.SkipWithError("a built level fails its check");
}
BENCHMARK(BM_CheckPack200)->Unit(benchmark::kMillisecond);

}  // namespace
