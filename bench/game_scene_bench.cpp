// The game scene's own costs: a frame while a piece is dragged, loading a level to playable, and
// writing the save file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/driver/autoplayer.h"
#include "bench_support.h"
#include "gameplay/level_map.h"
#include "gameplay/pentomino_shape.h"
#include "generator/level_composer.h"
#include "generator/shape_catalogue.h"
#include "platform/draw_list.h"

namespace {

using namespace Platform;
using Gameplay::Data::Level;
using Gameplay::Data::LevelPtr;

// Straight pentominoes on a board ten cells wide, two a row (the last row one when odd).
LevelPtr StraightPieceLevel(int pieces, const std::string& name = "bench") {
  static const auto catalogue =
      Generator::ShapeCatalogue::Load(std::filesystem::path(TESSEL_SOURCE_ASSETS) / "shapes.json");
  int straight = -1;
  for (std::size_t i = 0; i < catalogue.Shapes().size(); ++i)
    if (catalogue.Shapes()[i].Name == "I5-0") straight = static_cast<int>(i);
  std::vector<Generator::SolutionPlace> solution;
  for (int i = 0; i < pieces; ++i) solution.push_back({straight, {5 * (i % 2), i / 2}});
  auto level = std::make_shared<Level>(Generator::ComposeLevel(catalogue, solution, name, BenchSupport::BenchTray()));
  level->SourcePath = name + ".json";
  return level;
}

// The game scene of those levels.
struct GameFixture : BenchSupport::GameContent {
  explicit GameFixture(std::vector<LevelPtr> levels) : GameContent(std::move(levels)) {}
  void StartLevel(int index) {
    Level::SelectedLevel = Level::Levels().at(index);
    engine->LoadSceneImmediate("Game");
  }
};

void PieceCounts(benchmark::internal::Benchmark* b) {
  for (int pieces : {3, 12, 30, 60, 120}) b->Arg(pieces);
}

void BM_GameFrameWithADraggedPiece(benchmark::State& state) {
  GameFixture game({StraightPieceLevel(static_cast<int>(state.range(0)))});
  if (!game.ok) return state.SkipWithError("the game content did not load");
  game.StartLevel(0);
  App::Autoplayer player(*game.runner);
  std::string error;
  if (!player.WaitForBoard(error)) return state.SkipWithError(error.c_str());
  auto* piece = player.Board()->Shapes().at(0);
  Vector2 grip = game.runner->WorldToScreen(piece->Cells().front()->Position());
  game.runner->PointerDown(grip);
  game.runner->Step();
  DrawList list;
  float phase = 0;
  for (auto _ : state) {
    phase += 1.0f;
    game.runner->PointerMove(
        grip + Vector2(20.0f * std::sin(phase * 0.1f), 8.0f * phase - 200.0f * std::floor(phase / 25.0f)));
    game.engine->Frame(1.0 / 60.0);
    list = BuildDrawList(*game.engine);
    benchmark::DoNotOptimize(list.items.data());
  }
  if (!piece->IsDragged()) state.SkipWithError("the piece was not held throughout");
  state.counters["draw_items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_GameFrameWithADraggedPiece)->Apply(PieceCounts)->Unit(benchmark::kMicrosecond);

// From the level file's text to the first frame of its board, for 12 and 60 pentominoes.
void BM_GameSceneLoad(benchmark::State& state) {
  int pieces = static_cast<int>(state.range(0));
  std::string text = StraightPieceLevel(pieces)->ToJson();
  GameFixture game({StraightPieceLevel(pieces)});
  if (!game.ok) return state.SkipWithError("the game content did not load");
  for (auto _ : state) {
    std::string error;
    LevelPtr level = Level::Parse("bench", text, "bench.json", &error);
    if (!level) return state.SkipWithError(error.c_str());
    Level::SelectedLevel = level;
    game.engine->LoadSceneImmediate("Game");
    game.engine->Frame(1.0 / 60.0);
  }
}
BENCHMARK(BM_GameSceneLoad)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond);

// One atomic write of a save file holding the stars of 200 levels.
void BM_SaveFileWrite(benchmark::State& state) {
  std::vector<LevelPtr> levels;
  for (int i = 0; i < 200; ++i) levels.push_back(StraightPieceLevel(12, "level_" + std::to_string(1000 + i)));
  GameFixture game(levels);
  auto& save = Misc::SaveData::Instance();
  for (const auto& level : levels) save.SaveLevelProgress(*level, 1);
  int hints = 0;
  for (auto _ : state) save.SetHints(++hints);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Misc::SaveData::SaveFilePath()));
}
BENCHMARK(BM_SaveFileWrite)->Unit(benchmark::kMicrosecond);

// The same write as the window makes it: what the frame pays, the file written on the writer's thread.
void BM_SaveFileWriteInBackground(benchmark::State& state) {
  std::vector<LevelPtr> levels;
  for (int i = 0; i < 200; ++i) levels.push_back(StraightPieceLevel(12, "level_" + std::to_string(1000 + i)));
  GameFixture game(levels);
  auto& save = Misc::SaveData::Instance();
  for (const auto& level : levels) save.SaveLevelProgress(*level, 1);
  Misc::SaveData::WriteInBackground(true);
  int hints = 0;
  for (auto _ : state) {
    save.SetHints(++hints);
    // One change a frame at most: the writer has the frame's time to land it.
    state.PauseTiming();
    Misc::SaveData::FlushWrites();
    state.ResumeTiming();
  }
  Misc::SaveData::WriteInBackground(false);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Misc::SaveData::SaveFilePath()));
}
BENCHMARK(BM_SaveFileWriteInBackground)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
