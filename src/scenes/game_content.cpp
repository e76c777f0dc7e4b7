/*
 * Prepares an engine so that its scenes can be built. Resources, sounds, analytics and tiles come
 * first; then the shape catalogue is loaded, and the piece templates, level rules and menu all
 * draw on it. The scenes are registered last, so a failure with the shapes leaves both
 * unregistered, though the earlier steps stay done.
 */
#include "scenes/game_content.h"

#include <map>

#include "gameplay/data/level.h"
#include "gameplay/data/level_checker.h"
#include "generator/shape_catalogue.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "scenes/analytics_objects.h"
#include "scenes/game_scene.h"
#include "scenes/game_sounds.h"
#include "scenes/menu_scene.h"
#include "scenes/palette.h"
#include "scenes/piece_templates.h"
#include "scenes/sprite_catalog.h"
#include "ui/localization/localization.h"

namespace Scenes {
using namespace Platform;

namespace {
// The rules each level is checked with when the list loads: the shapes, templates and tiles
// registered here. They outlive this engine, so they hold copies, not the resource store.
std::shared_ptr<const Gameplay::Data::LevelRules> LevelRulesOf(const Generator::ShapeCatalogue& catalogue) {
  // Both lambdas that use this map share ownership, so it lives as long as the rules do. shapeOf
  // hands out pointers into it, which stay valid because the map is not changed after this loop.
  auto shapes = std::make_shared<std::map<std::string, Gameplay::Data::TemplateShape>>();
  for (const Generator::Shape& shape : catalogue.Shapes()) {
    Gameplay::Data::TemplateShape& cells = (*shapes)[shape.Name];
    for (const Generator::Cell& c : shape.Cells.Cells()) cells.cells.push_back({c.X, c.Y});
    cells.width = shape.Cells.Width();
    cells.height = shape.Cells.Height();
  }
  auto rules = std::make_shared<Gameplay::Data::LevelRules>();
  rules->shapeOf = [shapes](const std::string& name) -> const Gameplay::Data::TemplateShape* {
    auto found = shapes->find(name);
    return found == shapes->end() ? nullptr : &found->second;
  };
  // Strips the folder and looks the rest up as a shape name: "Shapes/A" and "Ghosts/A" both ask
  // for "A". A path with neither prefix is refused, even if it is a bare shape name.
  rules->hasTemplate = [shapes](const std::string& path) {
    for (const char* folder : {"Shapes/", "Ghosts/"})
      if (path.rfind(folder, 0) == 0) return shapes->count(path.substr(std::string(folder).size())) > 0;
    return false;
  };
  // "Preview" is registered as a tile below but is not accepted here.
  rules->hasTile = [](const std::string& name) { return name == "Board" || name == "Highlight"; };
  return rules;
}

void RegisterTiles(Resources& resources) {
  resources.RegisterTile(std::make_shared<Tile>(Tile{"Board", SpriteCatalog::Get("tile/board"), Palette::BoardTile}));
  resources.RegisterTile(
      std::make_shared<Tile>(Tile{"Highlight", SpriteCatalog::Get("tile/highlight"), Palette::Highlight}));
  // Untinted: the landing preview gives it the held piece's colour.
  resources.RegisterTile(std::make_shared<Tile>(Tile{"Preview", SpriteCatalog::Get("tile/highlight"), Color{}}));
}
}  // namespace

bool RegisterGameContent(Engine& engine, std::shared_ptr<const Generator::ShapeCatalogue>* loaded) {
  Resources& resources = engine.GetResources();
#ifdef TESSEL_BUILD_ASSETS
  resources.AddSearchRoot(TESSEL_BUILD_ASSETS);
#endif
  // Passes the address of this engine's store, so each new engine has to repeat this call.
  GameSounds::SetResources(&resources);
  InstallAnalytics(engine);
  // The language table is class-wide; a new engine brings its own settings store to read.
  Misc::Localization::Unload();
  RegisterTiles(resources);
  auto shapesFile = resources.FindFile("shapes.json");
  if (!shapesFile) {
    Log::Error("No shapes.json under " + resources.Root().string());
    return false;
  }
  auto shapes = std::make_shared<Generator::ShapeCatalogue>();
  try {
    *shapes = Generator::ShapeCatalogue::Load(*shapesFile);
    RegisterPieceTemplates(resources, *shapes);
    Gameplay::Data::Level::SetRules(LevelRulesOf(*shapes));
  } catch (const std::exception& e) {
    // Covers the loading, the templates and the rules alike: a standard exception from any of them
    // ends the setup.
    Log::Error(e.what());
    return false;
  }
  engine.RegisterScene("Game", BuildGameScene);
  // The captured pointer keeps the catalogue alive for every later build of the menu, long after
  // this function has returned.
  engine.RegisterScene("Menu", [shapes](Scene& scene) { BuildMenuScene(scene, *shapes); });
  // Written only on success; after a failure the caller's pointer is unchanged.
  if (loaded) *loaded = shapes;
  return true;
}

}  // namespace Scenes
