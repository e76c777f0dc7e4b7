#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "generator/level_checker.h"

namespace Platform {
class Engine;
}

namespace LevelTool {

// The game's own templates and tiles, registered on a headless engine whose data folder is a
// throw-away one, so a check sees exactly what the game would load.
class GameContentCheck {
 public:
  GameContentCheck();
  ~GameContentCheck();

  const Generator::LevelCheckContext& Context() const { return context; }

 private:
  std::filesystem::path dataFolder;
  std::unique_ptr<Platform::Engine> engine;
  Generator::ShapeCatalogue catalogue;
  Generator::LevelCheckContext context;
};

}  // namespace LevelTool
