// The game scene's own costs: a frame while a piece is dragged, loading a level to playable, and
// writing the save file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "app/driver/autoplayer.h"
#include "gameplay/data/level.h"
#include "gameplay/level_map.h"
#include "gameplay/pentomino_shape.h"
#include "generator/level_composer.h"
#include "generator/shape_catalogue.h"
#include "platform/backends/headless/headless_runner.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "progress/save_data.h"
#include "scenes/game_content.h"

namespace {

using namespace Platform;
using Gameplay::Data::Level;
using Gameplay::Data::LevelPtr;

// A fresh data folder for one benchmark, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device seed;
    path = std::filesystem::temp_directory_path() / ("tessel-bench-" + std::to_string(seed()));
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// Twelve pentominoes on a 10 x 6 board: two straight pieces per row.
LevelPtr TwelvePieceLevel(const std::string& name = "bench") {
  static const auto catalogue =
      Generator::ShapeCatalogue::Load(std::filesystem::path(TESSEL_SOURCE_ASSETS) / "shapes.json");
  int straight = -1;
  for (std::size_t i = 0; i < catalogue.Shapes().size(); ++i)
    if (catalogue.Shapes()[i].Name == "I5-0") straight = static_cast<int>(i);
  std::vector<Generator::SolutionPlace> solution;
  for (int y = 0; y < 6; ++y)
    for (int x : {0, 5}) solution.push_back({straight, {x, y}});
  auto level = std::make_shared<Level>(Generator::ComposeLevel(catalogue, solution, name));
  level->SourcePath = name + ".json";
  return level;
}

// The game content registered in an engine over a scratch data folder, without sound.
struct GameFixture {
  explicit GameFixture(std::vector<LevelPtr> levels) {
    EngineConfig config;
    config.dataDir = scratch.path;
    engine = std::make_unique<Engine>(config);
    runner = std::make_unique<Backends::HeadlessRunner>(*engine);
    Misc::SaveData::ForgetInstance();
    Level::SetLevelsForTests(std::move(levels));
    // "Game Saved!" at every write would drown the figures; warnings and errors still show.
    previousSink = Log::SetSink([](const LogEntry& entry) {
      if (entry.level != LogLevel::Information) std::fprintf(stderr, "%s\n", entry.message.c_str());
    });
    ok = Scenes::RegisterGameContent(*engine);
  }
  ~GameFixture() {
    runner.reset();
    engine.reset();
    Level::UnloadLevels();
    Level::SelectedLevel = nullptr;
    Misc::SaveData::ForgetInstance();
    Log::SetSink(previousSink);
  }
  void StartLevel(int index) {
    Level::SelectedLevel = Level::Levels().at(index);
    engine->LoadSceneImmediate("Game");
  }

  ScratchFolder scratch;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Backends::HeadlessRunner> runner;
  Log::Sink previousSink;
  bool ok = false;
};

void BM_GameFrameWithADraggedPiece(benchmark::State& state) {
  GameFixture game({TwelvePieceLevel()});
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
    game.runner->PointerMove(grip + Vector2(20.0f * std::sin(phase * 0.1f), 8.0f * phase - 200.0f * std::floor(phase / 25.0f)));
    game.engine->Frame(1.0 / 60.0);
    list = BuildDrawList(*game.engine);
    benchmark::DoNotOptimize(list.items.data());
  }
  if (!piece->IsDragged()) state.SkipWithError("the piece was not held throughout");
  state.counters["draw_items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_GameFrameWithADraggedPiece)->Unit(benchmark::kMicrosecond);

// From the level file's text to the first frame of its board.
void BM_GameSceneLoad(benchmark::State& state) {
  std::string text = TwelvePieceLevel()->ToJson();
  GameFixture game({TwelvePieceLevel()});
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
BENCHMARK(BM_GameSceneLoad)->Unit(benchmark::kMillisecond);

// One atomic write of a save file holding the stars of 200 levels.
void BM_SaveFileWrite(benchmark::State& state) {
  std::vector<LevelPtr> levels;
  for (int i = 0; i < 200; ++i) levels.push_back(TwelvePieceLevel("level_" + std::to_string(1000 + i)));
  GameFixture game(levels);
  auto& save = Misc::SaveData::Instance();
  for (const auto& level : levels) save.SaveLevelProgress(*level, 1);
  int hints = 0;
  for (auto _ : state) save.SetHints(++hints);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Misc::SaveData::SaveFilePath()));
}
BENCHMARK(BM_SaveFileWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
