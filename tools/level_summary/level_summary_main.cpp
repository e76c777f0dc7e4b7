// tessel-level-summary <data root> <assets folder> <out file>
// Reads and checks every level as the game does at its start, from the files the game will
// have (the data root first, then the assets folder), and writes the summary the web build
// ships beside its level pack, so the page reads a level's record only when it is opened.
#include <stdlib.h>

#include <filesystem>
#include <iostream>

#include "gameplay/data/level.h"
#include "gameplay/data/level_summary.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "scenes/game_content.h"

namespace fs = std::filesystem;
using Gameplay::Data::Level;

namespace {
int Run(const fs::path& root, const fs::path& assets, const fs::path& out, const fs::path& dataFolder) {
  Platform::EngineConfig config;
  config.assetsDir = root;
  config.dataDir = dataFolder;
  Platform::Engine engine(config);
  Platform::Resources& resources = engine.GetResources();
  resources.AddSearchRoot(assets);
  if (!Scenes::RegisterGameContent(engine)) {
    std::cerr << "tessel-level-summary: the game's content could not be loaded from " << assets.string() << "\n";
    return 1;
  }
  // The levels themselves must be read, not an earlier summary of them.
  if (auto earlier = resources.FindFile(Level::SummaryFile)) {
    std::cerr << "tessel-level-summary: " << earlier->string() << " would be read instead of the levels\n";
    return 1;
  }
  Level::UnloadLevels();
  const auto& levels = Level::Levels();
  if (levels.empty()) {
    std::cerr << "tessel-level-summary: no levels under " << root.string() << " or " << assets.string() << "\n";
    return 1;
  }
  std::string error;
  auto summary = Gameplay::Data::LevelSummary::Of(levels, {"Levels.json.pack", "shapes.json"}, resources, error);
  if (!summary || !Platform::Files::WriteAtomic(out, summary->ToText(), &error)) {
    std::cerr << "tessel-level-summary: " << error << "\n";
    return 1;
  }
  int unplayable = 0;
  for (const auto& level : levels) unplayable += level->Playable() ? 0 : 1;
  std::cout << levels.size() << " levels summarised in " << out.string() << ", " << unplayable
            << " of them cannot be played\n";
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: tessel-level-summary <data root> <assets folder> <out file>\n";
    return 2;
  }
  std::string pattern = (fs::temp_directory_path() / "tessel-summary-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::cerr << "tessel-level-summary: cannot make a scratch folder from " << pattern << "\n";
    return 1;
  }
  int code = Run(argv[1], argv[2], argv[3], pattern);
  std::error_code ignored;
  fs::remove_all(pattern, ignored);
  return code;
}
