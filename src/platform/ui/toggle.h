#pragma once
#include "platform/component.h"
#include "platform/event.h"
#include "platform/pointer_handlers.h"
#include "platform/sprite.h"

namespace Platform {

class Image;

// An on/off switch; a click flips it. Listeners hear every change of value made by a click or
// SetIsOn, never one made by SetIsOnWithoutNotify.
class Toggle : public Component, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  Image* targetGraphic = nullptr;
  SpritePtr onSprite, offSprite;
  bool interactable = true;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(PointerEventData& data) override;
  std::string Describe() const override { return isOn ? "on" : "off"; }

 protected:
  void Awake() override { ShowState(); }

 private:
  void ShowState();
  bool isOn = true;
};

}  // namespace Platform
