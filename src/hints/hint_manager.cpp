/*
 * Picks at random a solution place that is neither hinted nor covered by a shape and shows its
 * ghost. Awake indexes the ghosts' marker cells by board cell, and ShowHint looks placed shapes up
 * in that index. Start and a level reset set the static counters from the ghost list, so Awake
 * must have filled the list before Start reads its size.
 */
#include "hints/hint_manager.h"

#include <algorithm>

#include "gameplay/extensions.h"
#include "gameplay/level_map.h"
#include "gameplay/pentomino_cell.h"
#include "gameplay/pentomino_ghost.h"
#include "gameplay/pentomino_shape.h"
#include "platform/game_object.h"
#include "platform/grid.h"
#include "platform/random.h"
#include "progress/save_data.h"

namespace Gameplay {
using namespace Platform;

int HintManager::HintsToBeUsed = 0;
Event<> HintManager::HintShownEvent;
Event<int> HintManager::HintsAdded;

Vector2Int HintManager::BoardCell(const Transform& marker) const {
  return Misc::Extensions::ToVector2Int(grid->WorldToCell(marker.Position()));
}

void HintManager::Awake() {
  if (!levelMap) return;
  ghosts = levelMap->Ghosts();
  shapes = levelMap->Shapes();
  for (PentominoGhost* ghost : ghosts) {
    std::vector<PentominoCell*> markers;
    ghost->GetGameObject().GetComponentsInChildren<PentominoCell>(markers);
    // Each board cell keys one ghost; if two markers fall on the same cell, the later one replaces
    // the earlier.
    for (PentominoCell* marker : markers) cellToGhostMap[BoardCell(marker->GetTransform())] = ghost;
  }
}

void HintManager::OnEnable() { Data::LevelSession::ResetLevelEvent.Add(this, &HintManager::OnResetLevel); }
void HintManager::OnDisable() { Data::LevelSession::ResetLevelEvent.Remove(this, &HintManager::OnResetLevel); }

void HintManager::Start() {
  HintsUsed = 0;
  HintsToBeUsed = static_cast<int>(ghosts.size());
}

void HintManager::OnResetLevel() {
  HintsUsed = 0;
  HintsToBeUsed = static_cast<int>(ghosts.size());
  for (PentominoGhost* ghost : ghosts) ghost->HideHint();
}

// Gives a ghost only if every cell of the shape lies on that same ghost. Four cells on one ghost
// and a fifth on another give null, as do a cell outside the index and a shape without cells.
PentominoGhost* HintManager::OccupiedGhost(const PentominoShape& shape) const {
  PentominoGhost* candidate = nullptr;
  for (Transform* marker : shape.Cells()) {
    auto it = cellToGhostMap.find(BoardCell(*marker));
    if (it == cellToGhostMap.end()) return nullptr;
    if (!candidate)
      candidate = it->second;
    else if (it->second != candidate)
      return nullptr;
  }
  return candidate;
}

void HintManager::ShowHint() {
  std::vector<PentominoGhost*> candidates;
  for (PentominoGhost* ghost : ghosts)
    if (!ghost->IsShownAsHint()) candidates.push_back(ghost);
  for (PentominoShape* shape : shapes) {
    if (!shape->IsOnBoard()) continue;
    if (PentominoGhost* filled = OccupiedGhost(*shape))
      candidates.erase(std::remove(candidates.begin(), candidates.end(), filled), candidates.end());
  }
  // With nothing left to hint, the counters stay as they are and no event is raised.
  if (candidates.empty()) return;
  candidates[Random::Range(0, static_cast<int>(candidates.size()))]->ShowAsHint();
  // The counters change before the event, so its listeners read the new values. After a reset with
  // 12 ghosts, the third hint leaves 9 to be used and 3 used.
  HintsToBeUsed -= 1;
  HintsUsed += 1;
  HintShownEvent.Raise();
}

void HintManager::GrantHints(int amount) {
  Misc::SaveData& save = Misc::SaveData::Instance();
  save.SetHints(save.Hints() + amount);
  HintsAdded.Raise(amount);
}

}  // namespace Gameplay
