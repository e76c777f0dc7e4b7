/*
 * Assembles the game scene as a tree of objects whose components refer to one another by plain
 * pointers, set right after each component is added. The level map is the hub: hints, move
 * history, vibration, framing and the board's overlays all point to it, so it is built straight
 * after the camera. These pointers outlive the functions here, so components must keep their
 * addresses while more objects are added. The interface comes after the hints and history it
 * receives, and the framing after the camera and interface it finds by name.
 */
#include "scenes/game_scene.h"

#include "audio/audio_manager.h"
#include "gameplay/board_framing.h"
#include "gameplay/landing_preview.h"
#include "gameplay/level_map.h"
#include "gameplay/map_hightlight.h"
#include "gameplay/move_history.h"
#include "gameplay/roster.h"
#include "gameplay/tray_reach.h"
#include "gameplay/vibration_feedback.h"
#include "hints/hint_manager.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/grid.h"
#include "platform/tilemap.h"
#include "platform/ui/canvas.h"
#include "scenes/analytics_objects.h"
#include "scenes/animation_library.h"
#include "scenes/audio_objects.h"
#include "scenes/game_interface.h"
#include "scenes/game_sounds.h"
#include "scenes/interface_kit.h"
#include "scenes/layout.h"

namespace Scenes {
using namespace Platform;

namespace {
// The three tilemaps and the ghost group hang under Grid and so follow Board, while Tray is a root
// object with its own world position. The level map is added once the tilemap, animator, grid and
// groups it points to exist; the parts that need it in turn follow.
Gameplay::LevelMap& BuildBoard(Scene& scene) {
  Resources& resources = scene.GetEngine().GetResources();
  GameObject& board = scene.CreateObject("Board");
  board.GetTransform().SetPosition(Layout::BoardOrigin);
  GameObject& gridObject = scene.CreateObject("Grid", &board.GetTransform());
  auto& grid = gridObject.AddComponent<Grid>();

  GameObject& tiles = scene.CreateObject("Tiles", &gridObject.GetTransform());
  auto& map = tiles.AddComponent<Tilemap>();
  map.SetSortingOrder(Layout::BoardTilesOrder);

  GameObject& highlightObject = scene.CreateObject("Highlight", &gridObject.GetTransform());
  auto& highlightLayer = highlightObject.AddComponent<Tilemap>();
  highlightLayer.SetSortingOrder(Layout::HighlightOrder);

  GameObject& previewObject = scene.CreateObject("Landing Preview", &gridObject.GetTransform());
  auto& previewLayer = previewObject.AddComponent<Tilemap>();
  previewLayer.SetSortingOrder(Layout::PreviewOrder);

  GameObject& ghosts = scene.CreateObject("Ghosts", &gridObject.GetTransform());

  GameObject& tray = scene.CreateObject("Tray");
  tray.GetTransform().SetPosition(Layout::TrayOrigin);
  auto& roster = tray.AddComponent<Gameplay::Roster>();
  roster.width = Layout::TrayWidth;
  // The cast drops the fraction: a tray 6.2 units tall gives the roster a height of 6.
  roster.height = static_cast<int>(Layout::TrayHeight);

  auto& animator = board.AddComponent<Animator>();
  animator.SetController(Animations::BoardController());
  auto& levelMap = board.AddComponent<Gameplay::LevelMap>();
  levelMap.Map = &map;
  levelMap.animator = &animator;
  levelMap.grid = &grid;
  levelMap.ghostsGroup = &ghosts.GetTransform();
  levelMap.rosterGroup = &tray.GetTransform();
  // The clip is looked up now and held, so the sound resources must be set before the scene is
  // built.
  levelMap.mapAppearSound = GameSounds::Get("board_exit");

  tray.AddComponent<Gameplay::TrayReach>().levelMap = &levelMap;

  auto& preview = previewObject.AddComponent<Gameplay::LandingPreview>();
  preview.levelMap = &levelMap;
  preview.tilemap = &previewLayer;
  preview.tile = resources.LoadTile("Preview");

  auto& highlight = highlightObject.AddComponent<Gameplay::MapHightlight>();
  highlight.HighlightTile = resources.LoadTile("Highlight");
  highlight.levelMap = &levelMap;
  highlight.tilemap = &highlightLayer;
  return levelMap;
}

Gameplay::HintManager& BuildHints(Scene& scene, Gameplay::LevelMap& levelMap) {
  GameObject& object = scene.CreateObject("Hints");
  auto& hints = object.AddComponent<Gameplay::HintManager>();
  hints.levelMap = &levelMap;
  // Takes the grid BuildBoard stored in the level map, so hints and board share one Grid.
  hints.grid = levelMap.grid;
  return hints;
}
// Made after the board, so its creation step sees the level laid out.
void FrameBoard(Scene& scene, Gameplay::LevelMap& levelMap) {
  auto& framing = scene.CreateObject("Framing").AddComponent<Gameplay::BoardFraming>();
  // Both lookups go by name and are dereferenced at once, so "Main Camera" and "Interface" must
  // already exist; a rename there needs the same change here.
  framing.camera = scene.Find("Main Camera")->GetComponent<Camera>();
  framing.levelMap = &levelMap;
  framing.interfaceCanvas = scene.Find("Interface")->GetComponent<Canvas>();
  framing.interfaceTop = Layout::TopBarDepth;
  framing.rules.maxZoom = Layout::MaxZoom;
}
}  // namespace

void BuildGameScene(Scene& scene) {
  Kit::MainCamera(scene);
  Gameplay::LevelMap& levelMap = BuildBoard(scene);
  Gameplay::HintManager& hints = BuildHints(scene, levelMap);
  auto& history = scene.CreateObject("Move History").AddComponent<Gameplay::MoveHistory>();
  history.levelMap = &levelMap;
  scene.CreateObject("Vibration").AddComponent<Gameplay::VibrationFeedback>().levelMap = &levelMap;
  BuildGameInterface(scene, hints, history);
  FrameBoard(scene, levelMap);
  BuildAudioObjects(scene);
  AddAnalyticsObject(scene);
}

}  // namespace Scenes
