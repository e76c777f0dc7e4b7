/*
 * Builds a JSON snapshot of the running game, from which a test can learn both the state and where
 * to press. DescribeForTests gathers the general facts, then adds either a board or a menu section
 * depending on what the scene holds. The helpers read the live scene and save data without
 * changing them, and convert positions to screen points, through the camera for world objects and
 * through the canvas for interface objects. The result is a snapshot of one moment, so points go
 * stale once pieces or the screen size change.
 */
#include "app/web/web_test_hook.h"

#include <utility>
#include <vector>

#include "app/driver/autoplayer.h"
#include "gameplay/data/level.h"
#include "gameplay/level_map.h"
#include "gameplay/pentomino_ghost.h"
#include "gameplay/pentomino_shape.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/preferences.h"
#include "progress/save_data.h"
#include "ui/ingame/settings_menu.h"
#include "ui/map/daily_button.h"
#include "ui/map/map_button.h"
#include "ui/menu/play_button.h"
#include "ui/transition/scene_transition_screen.h"

namespace App {
using namespace Platform;
using json = Platform::Json;

namespace {
// Built member by member: the brace-list constructors cost the download several times as much.
json Pair(json first, json second) {
  json pair = json::Array();
  pair.push_back(std::move(first));
  pair.push_back(std::move(second));
  return pair;
}

// Only x and y are kept; the depth that the camera also returns is of no use for a tap.
json ScreenPoint(Camera& camera, Vector3 world) {
  Vector3 screen = camera.WorldToScreenPoint(world);
  return Pair(screen.x, screen.y);
}

json DescribeBoard(Gameplay::LevelMap& board, Camera& camera) {
  json pieces = json::Array();
  // Pairs a piece with the ghost marking its place in the solution. The ghost may be null, and the
  // entry then has no release or place.
  for (const auto& [piece, ghost] : SolutionPairs(board)) {
    std::string shape = ShapeNameOf(piece->GetGameObject());
    json entry = json::Object();
    entry["shape"] = shape;
    entry["onBoard"] = piece->IsOnBoard();
    entry["held"] = piece->IsDragged();
    entry["moving"] = piece->InTransition();
    entry["at"] = ScreenPoint(camera, piece->GetTransform().Position());
    // Aims at the piece's first cell. A piece without cells gets no press point, so a reader has
    // to check for the key.
    if (!piece->Cells().empty()) entry["press"] = ScreenPoint(camera, piece->Cells().front()->Position());
    if (ghost) {
      // A held piece settles with its pivot under the finger: release where the pivot sits
      // when the piece lies on its ghost.
      Vector3 pivot = piece->pivot ? piece->pivot->LocalPosition() : Vector3(0);
      Vector3 place = ghost->GetTransform().Position();
      // With the ghost at (2, 3) and the pivot at (0.5, -1) within the piece, release is the
      // screen point of (2.5, 2) while place is that of (2, 3). Without a pivot the two are equal.
      entry["release"] = ScreenPoint(camera, place + Vector3(pivot.x, pivot.y, 0));
      entry["place"] = ScreenPoint(camera, place);
    }
    pieces.push_back(std::move(entry));
  }
  json described = json::Object();
  described["ready"] = board.CanBeResetted();
  described["won"] = board.IsWon();
  described["pieces"] = std::move(pieces);
  if (board.Level()) {
    json& level = described["level"];
    // Index counts from zero and the number from one, so index 0 is reported as level 1. The level
    // key is missing altogether when the board has no level.
    level["number"] = board.Level()->Index() + 1;
    level["name"] = board.Level()->Name;
  }
  return described;
}

// The centre of an interface object on the screen, as a tap would aim at it; null off a canvas.
json InterfacePoint(GameObject& object) {
  auto* rect = object.GetComponent<RectTransform>();
  Canvas* canvas = nullptr;
  // The search starts at the object itself and climbs through its parents, so the nearest canvas
  // wins when canvases are nested.
  for (Transform* t = &object.GetTransform(); t && !canvas; t = t->Parent())
    canvas = t->GetGameObject().GetComponent<Canvas>();
  // An object without a RectTransform gives null too, as it has no rectangle to aim at.
  if (!rect || !canvas) return nullptr;
  Vector2 screen = canvas->CanvasToScreen(rect->CanvasRect().Center());
  return Pair(screen.x, screen.y);
}

json DescribeMenu(Engine& engine) {
  json buttons = json::Array();
  for (UI::Map::MapButton* button : engine.ActiveScene().FindObjectsOfType<UI::Map::MapButton>()) {
    if (!button->LevelToLoad) continue;  // the scene's own template instance
    // The entry is filled in place through a reference, which is done with before the next button
    // is added; growing the array could otherwise leave it dangling.
    json& entry = buttons.emplace_back(json::Object());
    entry["level"] = button->LevelToLoad->Index() + 1;
    entry["type"] = UI::Map::MapButton::ButtonTypeName(button->ButtonType);
    entry["stars"] = button->Stars;
  }
  json texts = json::Array();
  // Text on inactive objects, or under inactive parents, is left out, so the list holds what the
  // scene currently has switched on.
  for (Text* text : engine.ActiveScene().FindObjectsOfType<Text>())
    if (text->GetGameObject().ActiveInHierarchy()) texts.push_back(text->GetText());
  json menu = json::Object();
  menu["mapButtons"] = std::move(buttons);
  menu["texts"] = std::move(texts);
  // The playButton key exists only in a scene that has such a button, and its value may still be
  // null if the button is not on a canvas.
  if (auto* play = engine.FindObjectOfType<UI::MainMenu::PlayButton>())
    menu["playButton"] = InterfacePoint(play->GetGameObject());
  return menu;
}

json DescribeProgress() {
  const Misc::SaveData& save = Misc::SaveData::Instance();
  // Starts as an empty object, so a record without stars still comes out as an object and not as a
  // missing key.
  json stars = json::Object();
  for (const auto& [name, count] : save.LevelStars()) stars[name] = count;
  json daily = json::Object();
  for (const auto& [date, count] : save.Daily().Days()) daily[date] = count;
  json progress = json::Object();
  // This is the saved index as it stands, counted from zero and below zero before the first win,
  // unlike the level numbers elsewhere in the snapshot, which are one higher.
  progress["currentLevelIndex"] = save.CurrentLevelIndex();
  progress["hints"] = save.Hints();
  progress["stars"] = std::move(stars);
  progress["dailyWins"] = std::move(daily);
  progress["vibration"] = Misc::Preferences::Vibration();
  return progress;
}

// Where to tap the daily puzzle's and the settings panel's controls, those that show.
json DescribeControls(Engine& engine) {
  json controls = json::Object();
  // The names serve both to find the objects and as keys in the result, so renaming one in the
  // scene drops it from the snapshot. A missing key means absent or inactive; a null value means
  // active but without a point to tap.
  for (const char* name : {"Daily Button", "Settings Button", "Settings Panel", "Close Button", "Vibration Toggle",
                           "Save Progress Button", "Load Progress Button", "Progress File Status"}) {
    GameObject* object = engine.ActiveScene().Find(name);
    if (object && object->ActiveInHierarchy()) controls[name] = InterfacePoint(*object);
  }
  if (auto* status = engine.ActiveScene().Find("Progress File Status"); status && status->ActiveInHierarchy())
    if (auto* text = status->GetComponent<Text>()) controls["statusText"] = text->GetText();
  // Reported apart from the panel's tap point, and only where the scene has a settings menu.
  if (auto* settings = engine.FindObjectOfType<UI::InGame::SettingsMenu>())
    controls["settingsOpen"] = settings->IsOpen();
  if (auto* daily = engine.FindObjectOfType<UI::Map::DailyButton>()) {
    // Indexing creates the daily entry, so it appears only in scenes with a daily button.
    json& entry = controls["daily"];
    entry["day"] = daily->Today().ToString();
    entry["done"] = daily->TodayDone();
    entry["streak"] = daily->Streak();
  }
  return controls;
}
}  // namespace

std::string DescribeForTests(Engine& engine) {
  // The blind takes every press while it is up; a test taps once the scene is "idle".
  auto* blind = engine.FindObjectOfType<UI::General::SceneTransitionScreen>();
  json state = json::Object();
  state["scene"] = engine.ActiveScene().Name();
  state["frame"] = engine.GetTime().FrameCount();
  state["pointerDown"] = engine.Pointer().AnyPointerDown();
  // A scene without a transition screen has nothing to wait for and counts as idle.
  state["transition"] = blind ? blind->Describe() : std::string("idle");
  state["screen"] = Pair(engine.ScreenWidth(), engine.ScreenHeight());
  state["pixelsPerMillimetre"] = engine.PixelsPerMillimetre();
  state["progress"] = DescribeProgress();
  state["controls"] = DescribeControls(engine);
  Camera* camera = Camera::Main(engine);
  // Board points need a camera to be converted, so a board without a main camera is described as a
  // menu. Exactly one of the two keys is present, which lets a reader tell the cases apart.
  if (auto* board = engine.FindObjectOfType<Gameplay::LevelMap>(); board && camera)
    state["board"] = DescribeBoard(*board, *camera);
  else
    state["menu"] = DescribeMenu(engine);
  return state.Dump();
}

}  // namespace App
