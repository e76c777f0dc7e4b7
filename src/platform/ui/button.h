#pragma once
#include "platform/component.h"
#include "platform/event.h"
#include "platform/pointer_handlers.h"
#include "platform/sprite.h"

namespace Platform {

class Image;

// A pressable control: click listeners, an interactable switch and a sprite per state.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  Event<> onClick;
  Image* targetGraphic = nullptr;
  SpritePtr normalSprite, pressedSprite, disabledSprite;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  // A press as the pointer would make it: nothing while not interactable or inactive.
  void Click();
  bool IsPressed() const { return pressed; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  std::string Describe() const override { return interactable ? "interactable" : "not interactable"; }

 protected:
  void Awake() override { ShowState(); }

 private:
  void ShowState();
  bool interactable = true;
  bool pressed = false;
};

}  // namespace Platform
