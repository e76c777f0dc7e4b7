/*
 * Polls the history every frame, so the button follows moves made elsewhere without listening to
 * an event.
 */
#include "ui/ingame/undo_button.h"

#include "gameplay/move_history.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace UI::InGame {

void UndoButton::Undo() {
  if (history) history->Undo();
  Refresh();
}

void UndoButton::Refresh() {
  bool can = history && history->CanUndo();
  // Touches the button only when its state differs.
  if (button && button->Interactable() != can) button->SetInteractable(can);
  if (icon) icon->SetAlpha(can ? 1.0f : DisabledAlpha);
}

}  // namespace UI::InGame
