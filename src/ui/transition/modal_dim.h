#pragma once
#include "platform/component.h"
#include "platform/event.h"
#include "platform/pointer_handlers.h"

namespace UI::General {

// The dim under an open panel. Its graphic takes the pointer, so nothing under it is reached;
// a tap on it (a press and release without a drag) is told to onTap, which closes the panel.
class ModalDim : public Platform::Component, public Platform::IPointerClickHandler {
 public:
  Platform::Event<> onTap;
  void OnPointerClick(Platform::PointerEventData&) override { onTap.Raise(); }
};

}  // namespace UI::General
