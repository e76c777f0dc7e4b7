#include "ui/ingame/reset_button.h"

#include "gameplay/level_map.h"
#include "platform/engine.h"

namespace UI::InGame {

void ResetButton::ResetLevel() {
  // A reset the board refuses (pieces appearing, a reset running, the level won) must not
  // cost the hint count or refill the shelf either.
  auto* board = GetEngine().FindObjectOfType<Gameplay::LevelMap>();
  if (board && board->IsActiveAndEnabled() && !board->CanBeResetted()) return;
  ResetLevelEvent.Raise();
}

}  // namespace UI::InGame
