/*
 * Stores the on/off value and shows its sprite before telling listeners.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/image.h"

namespace Platform {

void Toggle::ShowState() {
  if (targetGraphic && (isOn ? onSprite : offSprite)) targetGraphic->SetSprite(isOn ? onSprite : offSprite);
}

void Toggle::SetIsOn(bool value) {
  // An unchanged value raises nothing, so a listener may set the same value again without
  // recursion.
  if (value == isOn) return;
  isOn = value;
  ShowState();
  onValueChanged.Raise(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  ShowState();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (interactable && IsActiveAndEnabled()) SetIsOn(!isOn);
}

}  // namespace Platform
