/*
 * Holds the ghost and shape lists and the cell index from which a hint is chosen, beside static
 * counters and events that all instances share. The lists hold plain pointers, which this class
 * does not delete.
 */
#pragma once
#include <map>
#include <vector>

#include "gameplay/data/level_session.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"

namespace Platform {
class Grid;
}

namespace Gameplay {

class LevelMap;
class PentominoGhost;
class PentominoShape;

// Chooses and shows hints: the ghost of a solution place not yet shown or filled.
class HintManager : public Platform::Component {
 public:
  // An alias of the level session's counter, not a copy: writing here changes the session's value.
  static inline int& HintsUsed = Data::LevelSession::HintsUsed;
  // Equals the number of ghosts after Start or a reset, and drops by one per hint shown.
  static int HintsToBeUsed;
  static Platform::Event<> HintShownEvent;
  static Platform::Event<int> HintsAdded;

  // Scene data.
  LevelMap* levelMap = nullptr;
  // Turns marker positions into the keys of cellToGhostMap, so it must be set before Awake indexes
  // any markers.
  Platform::Grid* grid = nullptr;

  void ShowHint();
  static void GrantHints(int amount);
  void OnResetLevel();
  PentominoGhost* OccupiedGhost(const PentominoShape& shape) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  Platform::Vector2Int BoardCell(const Platform::Transform& marker) const;

  std::vector<PentominoGhost*> ghosts;
  std::vector<PentominoShape*> shapes;
  std::map<Platform::Vector2Int, PentominoGhost*, Platform::Vector2IntLess> cellToGhostMap;
};

}  // namespace Gameplay
