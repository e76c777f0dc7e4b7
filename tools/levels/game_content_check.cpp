/*
 * Starts an engine on a scratch data folder, registers the game's content there and exposes it to
 * the level checks as a catalogue and two lookup functions. These lookups ask the live engine, so
 * the context is usable only as long as this object.
 */
#include "game_content_check.h"

#include <stdlib.h>

#include <stdexcept>

#include "platform/engine.h"
#include "scenes/game_content.h"

namespace LevelTool {

namespace fs = std::filesystem;

GameContentCheck::GameContentCheck() {
  std::string pattern = (fs::temp_directory_path() / "tessel-levels-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder from " + pattern);
  dataFolder = pattern;
  Platform::EngineConfig config;
  config.dataDir = dataFolder;
  engine = std::make_unique<Platform::Engine>(config);
  if (!Scenes::RegisterGameContent(*engine)) throw std::runtime_error("the game's content could not be registered");
  const auto shapes = engine->GetResources().FindFile("shapes.json");
  catalogue = Generator::ShapeCatalogue::Load(*shapes);
  // The context points at members of this object, so the object must stay where it is.
  context.catalogue = &catalogue;
  context.hasTemplate = [this](const std::string& path) { return engine->GetResources().HasTemplate(path); };
  context.hasTile = [this](const std::string& name) { return engine->GetResources().LoadTile(name) != nullptr; };
}

GameContentCheck::~GameContentCheck() {
  // The engine must go first, because the scratch folder is its data folder.
  engine.reset();
  // A destructor must not throw, so a failed removal is passed over.
  std::error_code ignored;
  fs::remove_all(dataFolder, ignored);
}

}  // namespace LevelTool
