#include "app/driver/headless_driver.h"

#include "app/driver/autoplayer.h"
#include "app/driver/scene_dump.h"
#include "gameplay/data/level.h"
#include "platform/backends/headless/headless_runner.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "progress/save_data.h"
#include "scenes/game_content.h"
#include "ui/menu/play_button.h"

namespace App {
using namespace Platform;

namespace {
EngineConfig ConfigFrom(const DriverOptions& options) {
  EngineConfig config;
  if (!options.assetsDir.empty()) config.assetsDir = options.assetsDir;
  if (!options.dataDir.empty()) config.dataDir = options.dataDir;
  return config;
}

void ApplySettings(Engine& engine, const DriverOptions& options) {
  for (const auto& [key, value] : options.setInts) engine.Settings().SetInt(key, value);
  for (const auto& [key, value] : options.setStrings) engine.Settings().SetString(key, value);
}

int Autoplay(Backends::HeadlessRunner& runner, const DriverOptions& options, std::ostream& out, std::ostream& err) {
  Autoplayer player(runner);
  for (int played = 0; played < options.autoplay; ++played) {
    std::string error;
    LevelResult result;
    // The game starts in the menu and comes back to it after the last level.
    if (!player.Board() && !player.PlayFromMenu(error)) {
      err << "autoplay: " << error << "\n";
      return 1;
    }
    if (!player.WaitForBoard(error)) {
      err << "autoplay: " << error << "\n";
      return 1;
    }
    player.PressHints(options.hints);
    if (!player.SolveLevel(result, error)) {
      err << "autoplay: " << error << "\n";
      return 1;
    }
    out << "won level=" << result.number << " name=" << result.name << " pieces=" << result.pieces
        << " hints=" << result.hints << " stars=" << result.stars << "\n";
    out.flush();
    if (!player.WaitForSceneChange(error)) {
      err << "autoplay: " << error << "\n";
      return 1;
    }
  }
  return 0;
}
}  // namespace

int RunHeadless(const DriverOptions& options, std::ostream& out, std::ostream& err) {
  Engine engine(ConfigFrom(options));
  ApplySettings(engine, options);
  if (options.seed) Random::InitState(*options.seed);
  if (!Scenes::RegisterGameContent(engine)) {
    err << "tessel: the game's content could not be loaded (see the log above)\n";
    return 2;
  }
  if (Gameplay::Data::Level::Levels().empty()) {
    err << "tessel: no levels under " << (engine.GetResources().Root() / "Levels").string() << "\n";
    return 2;
  }
  std::string scene = options.scene.empty() ? "Menu" : options.scene;
  if (!engine.HasScene(scene)) {
    err << "tessel: no scene named \"" << scene << "\"\n";
    return 2;
  }
  // Started in the game scene directly, it plays what the menu's play button would.
  Gameplay::Data::Level::SelectedLevel = Gameplay::Data::Level::Levels()[UI::MainMenu::PlayButton::LastLevelIndex()];
  engine.LoadSceneImmediate(scene);
  Backends::HeadlessRunner runner(engine);
  int code = options.autoplay > 0 ? Autoplay(runner, options, out, err) : 0;
  if (code == 0 && options.frames > 0) runner.Step(options.frames);
  // A scene that never ran a frame has not started: its map and labels are still the scene data's.
  if (options.dump && options.frames == 0 && options.autoplay == 0) runner.Step();
  if (options.dump) DumpScene(engine, out);
  return code;
}

}  // namespace App
