/*
 * Answers a finished drop with one vibration pattern, chosen by whether the level is won and, if
 * not, by whether the piece ended on the board. It relies on DroppedEvent coming after the piece
 * has updated its state.
 */
#include "gameplay/vibration_feedback.h"

#include "gameplay/level_map.h"
#include "gameplay/pentomino_shape.h"
#include "platform/engine.h"
#include "progress/preferences.h"

namespace Gameplay {

const std::vector<int>& VibrationFeedback::SnapPattern() {
  static const std::vector<int> pattern{15};
  return pattern;
}

const std::vector<int>& VibrationFeedback::RejectPattern() {
  static const std::vector<int> pattern{60};
  return pattern;
}

const std::vector<int>& VibrationFeedback::WinPattern() {
  static const std::vector<int> pattern{30, 70, 30, 70, 120};
  return pattern;
}

void VibrationFeedback::OnEnable() { PentominoShape::DroppedEvent.Add(this, &VibrationFeedback::OnDropped); }
void VibrationFeedback::OnDisable() { PentominoShape::DroppedEvent.Remove(this, &VibrationFeedback::OnDropped); }

void VibrationFeedback::OnDropped(PentominoShape& piece) {
  auto& vibrate = GetEngine().Device().vibrate;
  if (!vibrate || !Misc::Preferences::Vibration() || piece.IsDragged()) return;
  // The win is tested first, because a winning drop also leaves its piece on the board and would
  // otherwise get the snap pattern.
  if (levelMap && levelMap->IsWon())
    vibrate(WinPattern());
  else
    vibrate(piece.IsOnBoard() ? SnapPattern() : RejectPattern());
}

}  // namespace Gameplay
