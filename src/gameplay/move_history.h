#pragma once
#include <map>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace Gameplay {

class LevelMap;
class PentominoShape;

// The player's moves since the level (or the last reset) began, so they can be taken back one
// by one: each drop that changed where a piece lies is one step.
class MoveHistory : public Platform::Component {
 public:
  // Where a piece lies: home in the tray, or on the board with its root at a snapped point.
  struct Place {
    bool onBoard = false;
    Platform::Vector3 position{0};
    bool operator==(const Place& other) const;
  };
  struct Move {
    PentominoShape* piece = nullptr;
    Place from, to;
  };

  LevelMap* levelMap = nullptr;

  // Something to take back, and the board in play (not appearing, resetting or won).
  bool CanUndo() const;
  // Sends the last moved piece back to where it was; false when nothing was taken back.
  bool Undo();
  const std::vector<Move>& Moves() const { return moves; }

  std::string Describe() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDropped(PentominoShape& piece);
  void OnResetAccepted();
  Place CurrentPlace(const PentominoShape& piece) const;
  Place Recorded(PentominoShape* piece) const;

  std::vector<Move> moves;
  std::map<const PentominoShape*, Place> places;  // pieces absent here lie in the tray
};

}  // namespace Gameplay
