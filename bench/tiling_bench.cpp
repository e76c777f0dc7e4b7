#include <benchmark/benchmark.h>

#include "generator/shape_catalogue.h"
#include "generator/shape_families.h"
#include "generator/symmetric_tiling_counter.h"
#include "generator/tiling_solver.h"

namespace {

using namespace Generator;

std::vector<Piece> FreePentominoes() {
  std::vector<Piece> pieces;
  for (const ShapeFamily& family : ShapeFamilies())
    if (family.BaseShape().Size() == 5) pieces.push_back(Piece::Free(family.BaseShape()));
  return pieces;
}

// For reference: all 9356 tilings of the 6 x 10 rectangle by the 12 free pentominoes by the plain
// search alone, every symmetric copy searched again.
void BM_TilingPentominoes6x10PlainSearch(benchmark::State& state) {
  const TilingSolver solver(Board::Rectangle(6, 10), FreePentominoes());
  TilingCount count;
  for (auto _ : state) {
    count = solver.Count();
    benchmark::DoNotOptimize(count.Tilings);
  }
  if (count.Tilings != 9356) state.SkipWithError("wrong number of tilings");
  state.counters["tilings"] = static_cast<double>(count.Tilings);
  state.counters["nodes"] = static_cast<double>(count.Nodes);
}
BENCHMARK(BM_TilingPentominoes6x10PlainSearch)->Unit(benchmark::kMillisecond);

// All 9356 tilings as the level tool counts them (the budgeted figure): the X pentomino placed
// once per class of symmetric placements, each count weighted by its class, and the 2339
// tilings distinct under the rectangle's symmetries.
void BM_TilingPentominoes6x10(benchmark::State& state) {
  const SymmetricTilingCounter counter(Board::Rectangle(6, 10), FreePentominoes());
  SymmetricTilingCount count;
  for (auto _ : state) {
    count = counter.Count();
    benchmark::DoNotOptimize(count.Tilings);
  }
  if (count.Tilings != 9356 || count.Distinct != 2339) state.SkipWithError("wrong number of tilings");
  state.counters["tilings"] = static_cast<double>(count.Tilings);
  state.counters["distinct"] = static_cast<double>(count.Distinct);
  state.counters["nodes"] = static_cast<double>(count.Nodes);
}
BENCHMARK(BM_TilingPentominoes6x10)->Unit(benchmark::kMillisecond);

}  // namespace
