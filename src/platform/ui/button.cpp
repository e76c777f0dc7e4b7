/*
 * Keeps a pressed flag from pointer down and up, and shows it with the interactable switch as a
 * scale and a sprite; clicks reach onClick separately, whatever that flag says.
 */
#include "platform/ui/button.h"

#include "platform/game_object.h"
#include "platform/ui/image.h"

namespace Platform {

void Button::SetInteractable(bool value) {
  interactable = value;
  // Without this, a button switched off while held would come back pressed.
  if (!interactable) pressed = false;
  ShowState();
}

void Button::ShowState() {
  GetTransform().SetLocalScale(pressed ? Vector3(0.94f, 0.94f, 1) : Vector3(1));
  if (!targetGraphic) return;
  SpritePtr sprite = !interactable && disabledSprite ? disabledSprite
                     : pressed && pressedSprite      ? pressedSprite
                                                     : normalSprite;
  // With no sprite for the state, the graphic keeps its last one.
  if (sprite) targetGraphic->SetSprite(sprite);
}

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  onClick.Raise();
}

void Button::OnPointerDown(PointerEventData&) {
  if (!interactable) return;
  pressed = true;
  ShowState();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed = false;
  ShowState();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

}  // namespace Platform
