#pragma once
// What the scene benchmarks share: an engine with the game's content over a scratch data
// folder, quiet about the information lines ("Game Saved!") that would drown the figures.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gameplay/data/level.h"
#include "generator/level_composer.h"
#include "platform/backends/headless/headless_runner.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "progress/save_data.h"
#include "scenes/game_content.h"

namespace BenchSupport {

// A tray that takes up to 120 pieces, drawn as small as it takes.
inline Generator::TrayArea BenchTray() {
  Generator::TrayArea tray;
  tray.margin = 0.1f;
  tray.smallestScale = 0.05f;
  return tray;
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device seed;
    path = std::filesystem::temp_directory_path() / ("tessel-bench-" + std::to_string(seed()));
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::filesystem::path path;
};

// The game content registered in an engine over a scratch data folder, without sound. Prepare
// runs on the folder before the engine opens it (to write a save file, say).
class GameContent {
 public:
  template <typename Prepare>
  GameContent(std::vector<Gameplay::Data::LevelPtr> levels, Prepare prepare) {
    prepare(scratch.path);
    previousSink = Platform::Log::SetSink([](const Platform::LogEntry& entry) {
      if (entry.level != Platform::LogLevel::Information) std::fprintf(stderr, "%s\n", entry.message.c_str());
    });
    Platform::EngineConfig config;
    config.dataDir = scratch.path;
    engine = std::make_unique<Platform::Engine>(config);
    runner = std::make_unique<Platform::Backends::HeadlessRunner>(*engine);
    Misc::SaveData::ForgetInstance();
    Gameplay::Data::Level::SetLevelsForTests(std::move(levels));
    ok = Scenes::RegisterGameContent(*engine);
  }
  explicit GameContent(std::vector<Gameplay::Data::LevelPtr> levels)
      : GameContent(std::move(levels), [](const std::filesystem::path&) {}) {}
  ~GameContent() {
    runner.reset();
    engine.reset();
    Gameplay::Data::Level::UnloadLevels();
    Gameplay::Data::Level::SelectedLevel = nullptr;
    Misc::SaveData::ForgetInstance();
    Platform::Log::SetSink(previousSink);
  }
  GameContent(const GameContent&) = delete;
  GameContent& operator=(const GameContent&) = delete;

  ScratchFolder scratch;
  std::unique_ptr<Platform::Engine> engine;
  std::unique_ptr<Platform::Backends::HeadlessRunner> runner;
  Platform::Log::Sink previousSink;
  bool ok = false;
};

}  // namespace BenchSupport
