/*
 * Runs the board for one level, from loading to the next scene. Awake builds the contents and the
 * cell map, and Start brings the pieces in. After that events drive it: a placed piece leads to
 * the win check, and a reset request to the reset sequence. Two flags keep these apart:
 * canBeResetted is off while a sequence must not be interrupted, and won lets the win happen only
 * once.
 */
#include "gameplay/level_map.h"

#include "audio/audio_manager.h"
#include "gameplay/data/daily_name.h"
#include "gameplay/data/level_session.h"
#include "gameplay/extensions.h"
#include "gameplay/pentomino_ghost.h"
#include "gameplay/pentomino_shape.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/grid.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/tilemap.h"
#include "progress/save_data.h"

namespace Gameplay {
using namespace Platform;

Event<> LevelMap::ShowWinStarsEvent;
Event<> LevelMap::MapBlinkEvent;
Event<> LevelMap::ResetAcceptedEvent;
const int LevelMap::OutHash = Animator::StringToHash("Out");
const int LevelMap::LoopOutlineHash = Animator::StringToHash("Loop Outline");

namespace {
constexpr float StoppedTimeScale = 0.01f;
constexpr float MinPopPause = 0.05f;
constexpr float MaxPopPause = 0.1f;
constexpr float FirstPopDelay = 0.25f;
constexpr float OutlineRippleSeconds = 0.35f;
constexpr float StarsToExitSeconds = 1.8f;
constexpr float MapAppearVolume = 0.32f;
constexpr float ExitToNextLevelSeconds = 1.0f;
}  // namespace

void LevelMap::Awake() {
  // The selected level takes precedence over the one set in the scene.
  if (Data::Level::SelectedLevel) level = Data::Level::SelectedLevel;
  LoadLevelContents();
  AlignMap();
  // Comes last because it reads the ghost markers' positions against the grid, so both must be in
  // place.
  BuildCellMap();
}

// The ghosts' markers, not the tiles, decide which cells must be filled. Markers on the same cell
// share one entry.
void LevelMap::BuildCellMap() {
  for (PentominoGhost* ghost : ghosts)
    for (Transform* marker : ghost->Cells())
      MapCells[Misc::Extensions::ToVector2Int(grid->WorldToCell(marker->Position()))] = CellState::Vacant;
}

void LevelMap::OnEnable() {
  // These events are static and outlive the board, so OnDisable must remove the same handlers.
  PentominoShape::PlacedEvent.Add(this, &LevelMap::CheckForWin);
  Data::LevelSession::ResetLevelEvent.Add(this, &LevelMap::ResetShapes);
}

void LevelMap::OnDisable() {
  PentominoShape::PlacedEvent.Remove(this, &LevelMap::CheckForWin);
  Data::LevelSession::ResetLevelEvent.Remove(this, &LevelMap::ResetShapes);
}

void LevelMap::Start() { StartSequence(ShapesAppearSeq()); }

// Replaces the contents only; Awake does the alignment and the cell map.
void LevelMap::SetLevel(Data::LevelPtr value) {
  level = std::move(value);
  LoadLevelContents();
}

void LevelMap::LoadLevelContents() {
  if (!level) {
    Log::Warning("No Level to load!", &GetGameObject());
    return;
  }
  // Read before anything is cleared, so a level that fails here leaves the existing objects in
  // place and only resets the pointer.
  if (!level->ReadRecord()) {
    Log::Error("Level " + std::to_string(level->Index() + 1) + " cannot be played: " + level->Problem,
               &GetGameObject());
    level = nullptr;
    return;
  }
  ClearLevel();
  Engine& engine = GetEngine();
  Resources& resources = engine.GetResources();
  std::vector<PentominoGhost*> ghostList;
  for (const auto& entry : level->GhostData) {
    const Template* original = resources.LoadTemplate("Ghosts/" + entry.name);
    if (!original) {
      Log::Error("Level file " + level->SourcePath + ": no ghost template \"" + entry.name + "\"", &GetGameObject());
      // A missing template costs only its own entry; the rest of the level still loads.
      continue;
    }
    GameObject& copy = engine.Instantiate(*original);
    copy.GetTransform().SetParent(ghostsGroup, true);
    // Set after the parent, because the entry's position is relative to the group.
    copy.GetTransform().SetLocalPosition(entry.position);
    if (auto* ghost = copy.GetComponent<PentominoGhost>()) ghostList.push_back(ghost);
  }
  std::vector<PentominoShape*> shapeList;
  for (const auto& entry : level->ShapeData) {
    const Template* original = resources.LoadTemplate("Shapes/" + entry.name);
    if (!original) {
      Log::Error("Level file " + level->SourcePath + ": no piece template \"" + entry.name + "\"", &GetGameObject());
      continue;
    }
    GameObject& copy = engine.Instantiate(*original);
    copy.GetTransform().SetParent(rosterGroup, true);
    copy.GetTransform().SetLocalPosition(entry.position);
    copy.GetTransform().SetLocalScale(Vector3(level->ScaleFactor, level->ScaleFactor, 1));
    if (auto* shape = copy.GetComponent<PentominoShape>()) shapeList.push_back(shape);
  }
  ghosts = std::move(ghostList);
  shapes = std::move(shapeList);
  for (int i = 0; i < static_cast<int>(level->TilemapData.size()); ++i) {
    const std::string& name = level->TilemapData[i];
    // An empty name is a cell without a tile. It still uses up its index, which keeps later
    // entries on their own cells.
    if (name.empty()) continue;
    TilePtr tile = resources.LoadTile(name);
    if (!tile) {
      Log::Error("Level file " + level->SourcePath + ": no tile \"" + name + "\"", &GetGameObject());
      continue;
    }
    Map->SetTile(level->CellOfEntry(i), tile);
  }
}

// Moves the grid so that the middle of the tile box lands where the grid's origin was, counting a
// cell as one unit. A box from x = -2 with width 5 has its middle at 0.5, so the grid moves 0.5 to
// the left.
void LevelMap::AlignMap() {
  Map->CompressBounds();
  BoundsInt box = Map->CellBounds();
  float cx = box.position.x + box.size.x * 0.5f;
  float cy = box.position.y + box.size.y * 0.5f;
  Transform& gridTransform = grid->GetTransform();
  gridTransform.SetPosition(gridTransform.Position() + Vector3(-cx, -cy, 0));
}

void LevelMap::ClearChildren(Transform* group) {
  if (!group) return;
  int count = group->ChildCount();
  // Takes child 0 each time, as the others move up when it goes. The count taken beforehand ends
  // the loop even if a child should stay.
  for (int i = 0; i < count && group->ChildCount() > 0; ++i)
    GetEngine().DestroyImmediate(group->GetChild(0)->GetGameObject());
}

void LevelMap::ClearGhosts() { ClearChildren(ghostsGroup); }
void LevelMap::ClearShapes() { ClearChildren(rosterGroup); }

void LevelMap::ClearLevel() {
  ClearGhosts();
  ClearShapes();
  if (Map) Map->ClearAllTiles();
}

// Counts afresh on each call; an empty map also gives 0.
int LevelMap::VacantCount() const {
  int n = 0;
  for (const auto& [cell, state] : MapCells) n += state == CellState::Vacant ? 1 : 0;
  return n;
}

void LevelMap::CheckForWin() {
  if (won) return;
  if (VacantCount() > 0) return;
  won = true;
  // Saved before the win sequence starts, so leaving during the animation does not lose the
  // result.
  Misc::SaveData::Instance().SaveLevelProgress(*level, Data::LevelSession::HintsUsed);
  StartSequence(WinSequence());
}

void LevelMap::ResetShapes() {
  // A request that comes at the wrong time is dropped, not kept for later.
  if (!canBeResetted) return;
  StopAllSequences();
  // Raised before the sequence starts, so listeners hear of the reset before any piece is sent
  // back.
  ResetAcceptedEvent.Raise();
  StartSequence(ResetShapesSeq());
}

Sequence LevelMap::ShapesAppearSeq() {
  Time& time = GetEngine().GetTime();
  while (std::abs(time.TimeScale()) < StoppedTimeScale) co_await NextFrame();
  canBeResetted = false;
  for (PentominoShape* shape : shapes) {
    shape->GetGameObject().SetActive(false);
    // Pieces stay disabled until all have appeared, so none can be used halfway through the
    // entrance.
    shape->SetEnabled(false);
  }
  co_await Wait(FirstPopDelay);
  std::vector<PentominoShape*> toShow = shapes;
  while (!toShow.empty()) {
    // Drawing from a shrinking copy shows each piece exactly once in random order and leaves
    // shapes itself untouched.
    int index = Random::Range(0, static_cast<int>(toShow.size()));
    PentominoShape* shape = toShow[index];
    toShow.erase(toShow.begin() + index);
    shape->Show();
    co_await Wait(Random::Range(MinPopPause, MaxPopPause));
  }
  for (PentominoShape* shape : shapes) shape->SetEnabled(true);
  if (!shapes.empty()) {
    // One random piece gets the looping outline; the check above avoids drawing an index from an
    // empty list.
    PentominoShape* chosen = shapes[Random::Range(0, static_cast<int>(shapes.size()))];
    if (chosen->shapeAnimator) chosen->shapeAnimator->SetBool(LoopOutlineHash, true);
  }
  canBeResetted = true;
  co_await NextFrame();
}

Sequence LevelMap::ResetShapesSeq() {
  canBeResetted = false;
  // All pieces are locked before the first pause, so none can be picked up while others are still
  // being sent back.
  for (PentominoShape* shape : shapes) shape->IsDraggable = false;
  for (PentominoShape* shape : shapes) {
    // Pieces off the board are skipped without a pause, so the reset lasts only as long as the
    // placed ones need.
    if (!shape->IsOnBoard()) continue;
    shape->ReleaseCells();
    shape->PointerUpWrapper(true);
    co_await Wait(Random::Range(MinPopPause, MaxPopPause));
  }
  for (PentominoShape* shape : shapes) shape->IsDraggable = true;
  canBeResetted = true;
  co_await NextFrame();
}

Sequence LevelMap::WinSequence() {
  // Not turned on again here: a won board takes no more resets before the next scene loads.
  canBeResetted = false;
  Transform& mapTransform = Map->GetTransform();
  for (PentominoShape* shape : shapes) {
    shape->SetEnabled(false);
    // As children of the map, the pieces and ghosts follow whatever moves it.
    shape->GetTransform().SetParent(&mapTransform, true);
  }
  for (PentominoGhost* ghost : ghosts) ghost->GetTransform().SetParent(&mapTransform, true);
  MapBlinkEvent.Raise();
  // The ripple takes 0.35 seconds in total however many pieces there are: with 7, each waits 0.05.
  // The empty case avoids a division by zero.
  double interval = shapes.empty() ? 0.0 : OutlineRippleSeconds / static_cast<double>(shapes.size());
  for (PentominoShape* shape : shapes) {
    shape->OutlineBlink();
    co_await Wait(interval);
  }
  ShowWinStarsEvent.Raise();
  co_await Wait(StarsToExitSeconds);
  if (animator) animator->SetTrigger(OutHash);
  Audio::AudioManager::PlayOnce(mapAppearSound, MapAppearVolume);
  co_await Wait(ExitToNextLevelSeconds);
  const auto& levels = Data::Level::Levels();
  bool daily = Data::DailyName::DateIn(level->Name).has_value();
  // Levels that cannot be played are passed over; a daily puzzle has no next level.
  const int next = daily ? -1 : Data::Level::NextPlayable(level->Index());
  if (next >= 0) {
    // Set before the scene is loaded again, because the new board's Awake picks its level from
    // this static value.
    Data::Level::SelectedLevel = levels[next];
    GetEngine().LoadScene(GetEngine().ActiveScene().Name());
  } else {
    // The last level (or the day's puzzle) is won and saved: back to the menu.
    GetEngine().LoadScene("Menu");
  }
}

std::string LevelMap::Describe() const {
  return "level=" + (level ? level->Name : std::string("none")) + " cells=" + std::to_string(MapCells.size()) +
         " vacant=" + std::to_string(VacantCount()) + (won ? " won" : "");
}

}  // namespace Gameplay
