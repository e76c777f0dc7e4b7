#pragma once
#include <vector>

#include "platform/component.h"

namespace Gameplay {

class LevelMap;
class PentominoShape;

// A touch of the hand for each drop, where the device can vibrate and the player wants it:
// short when a piece snaps into place, longer when it is turned away, a pattern on the win.
class VibrationFeedback : public Platform::Component {
 public:
  static const std::vector<int>& SnapPattern();
  static const std::vector<int>& RejectPattern();
  static const std::vector<int>& WinPattern();

  LevelMap* levelMap = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDropped(PentominoShape& piece);
};

}  // namespace Gameplay
