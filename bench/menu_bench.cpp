// Building the menu scene for a long game: the level map of 1000 levels, half of them won.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench_support.h"
#include "gameplay/data/level.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "ui/map/map_button.h"

namespace {

using namespace Platform;
using Gameplay::Data::Level;
using Gameplay::Data::LevelPtr;

constexpr int LevelCount = 1000;
constexpr int LevelsWon = 500;

std::string LevelName(int i) {
  std::string number = std::to_string(i + 1);
  return "level_" + std::string(number.size() < 4 ? 4 - number.size() : 0, '0') + number;
}

// The map reads only a level's place and name, so the levels share one small board.
std::vector<LevelPtr> ManyLevels() {
  std::vector<LevelPtr> levels;
  for (int i = 0; i < LevelCount; ++i) {
    auto level = std::make_shared<Level>();
    level->Name = LevelName(i);
    level->SourcePath = level->Name + ".json";
    levels.push_back(level);
  }
  return levels;
}

// A save with the first levels won, their stars varying.
void WriteSave(const std::filesystem::path& folder) {
  std::ofstream out(folder / "saves.json");
  out << "{\"hints\": 10, \"currentLevelIndex\": " << LevelsWon - 1 << ", \"levelStarsData\": [";
  for (int i = 0; i < LevelsWon; ++i)
    out << (i ? ", " : "") << "{\"levelName\": \"" << LevelName(i) << "\", \"stars\": " << 1 + i % 3 << "}";
  out << "]}\n";
}

void BM_MenuSceneBuildWith1000Levels(benchmark::State& state) {
  BenchSupport::GameContent game(ManyLevels(), WriteSave);
  if (!game.ok) return state.SkipWithError("the game content did not load");
  Engine& engine = *game.engine;
  // The previous visit's teardown is not part of building the menu.
  engine.RegisterScene("Empty", [](Scene&) {});
  std::size_t buttons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine.LoadSceneImmediate("Empty");
    state.ResumeTiming();
    // Loaded, then one frame: the map is built when the scene starts, and laid out in that frame.
    engine.LoadSceneImmediate("Menu");
    engine.Frame(1.0 / 60.0);
    buttons = engine.ActiveScene().FindObjectsOfType<UI::Map::MapButton>().size();
  }
  if (buttons != LevelCount) state.SkipWithError("the map does not hold one button per level");
  state.counters["buttons"] = static_cast<double>(buttons);
}
BENCHMARK(BM_MenuSceneBuildWith1000Levels)->Unit(benchmark::kMillisecond);

// A frame of that menu once built, with its draw list: what a player scrolling it pays.
void BM_MenuFrameWith1000Levels(benchmark::State& state) {
  BenchSupport::GameContent game(ManyLevels(), WriteSave);
  if (!game.ok) return state.SkipWithError("the game content did not load");
  Engine& engine = *game.engine;
  engine.LoadSceneImmediate("Menu");
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
  DrawList list;
  for (auto _ : state) {
    engine.Frame(1.0 / 60.0);
    list = BuildDrawList(engine);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["draw_items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_MenuFrameWith1000Levels)->Unit(benchmark::kMillisecond);

}  // namespace
