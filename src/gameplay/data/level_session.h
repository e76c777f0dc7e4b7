#pragma once
#include "platform/event.h"

namespace Gameplay::Data {

// What the board, the hints and the in-game controls share about the level being played. It
// lives below all of them so none has to reach into another; each keeps its own name for it
// (ResetButton::ResetLevelEvent, HintManager::HintsUsed).
struct LevelSession {
  // Raised by the reset control; the board, the hints and the star shelf start the level over.
  static Platform::Event<> ResetLevelEvent;
  // Hints shown in this level: they cost stars when it is won.
  static int HintsUsed;
};

}  // namespace Gameplay::Data
