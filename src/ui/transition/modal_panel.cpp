/*
 * Shows and hides a panel together with its optional dim, using the panel object's own active flag
 * as the open state.
 */
#include "ui/transition/modal_panel.h"

#include "platform/game_object.h"

namespace UI::General {

void ModalPanel::Open() {
  if (dim) dim->SetActive(true);
  GetGameObject().SetActive(true);
}

void ModalPanel::Close() {
  GetGameObject().SetActive(false);
  if (dim) dim->SetActive(false);
}

bool ModalPanel::IsOpen() const { return GetGameObject().ActiveSelf(); }

}  // namespace UI::General
