#pragma once
#include <map>
#include <vector>

#include "gameplay/data/level.h"
#include "platform/audio_clip.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"

namespace Platform {
class Animator;
class Grid;
class Tilemap;
}  // namespace Platform

namespace Gameplay {

class PentominoGhost;
class PentominoShape;

// The board: loads the selected level's ghosts, pieces and tiles, keeps the cell map and
// runs the appearance, reset and win sequences.
class LevelMap : public Platform::Component {
 public:
  enum class CellState { Vacant = 0, Occupied = 1 };

  static Platform::Event<> ShowWinStarsEvent;
  static Platform::Event<> MapBlinkEvent;
  // A reset request the board takes: every placed piece is on its way home.
  static Platform::Event<> ResetAcceptedEvent;
  static const int OutHash;
  static const int LoopOutlineHash;

  // Scene data.
  Data::LevelPtr level;
  Platform::Tilemap* Map = nullptr;
  Platform::Animator* animator = nullptr;
  Platform::Grid* grid = nullptr;
  Platform::Transform* ghostsGroup = nullptr;
  Platform::Transform* rosterGroup = nullptr;
  Platform::AudioClipPtr mapAppearSound;

  std::map<Platform::Vector2Int, CellState, Platform::Vector2IntLess> MapCells;

  const Data::LevelPtr& Level() const { return level; }
  void SetLevel(Data::LevelPtr value);
  const std::vector<PentominoGhost*>& Ghosts() const { return ghosts; }
  const std::vector<PentominoShape*>& Shapes() const { return shapes; }
  Platform::Transform* GhostsGroup() const { return ghostsGroup; }
  Platform::Transform* RosterGroup() const { return rosterGroup; }
  bool CanBeResetted() const { return canBeResetted; }
  // True from the drop that fills the board: later drops are ignored.
  bool IsWon() const { return won; }

  void ClearGhosts();
  void ClearShapes();
  void ClearLevel();
  void LoadLevelContents();
  void AlignMap();
  void CheckForWin();
  void ResetShapes();

  Platform::Sequence ShapesAppearSeq();
  Platform::Sequence ResetShapesSeq();
  Platform::Sequence WinSequence();

  int VacantCount() const;
  std::string Describe() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void ClearChildren(Platform::Transform* group);
  void BuildCellMap();

  std::vector<PentominoGhost*> ghosts;
  std::vector<PentominoShape*> shapes;
  bool canBeResetted = false;
  bool won = false;
};

}  // namespace Gameplay
