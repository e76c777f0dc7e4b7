#pragma once
#include "platform/component.h"

namespace Platform {
class GameObject;
}

namespace UI::General {

// A panel over the screen with a dim layer under it: while it is open the dim takes every
// pointer event, so nothing under the panel can be touched; a tap on the dim closes it.
class ModalPanel : public Platform::Component {
 public:
  Platform::GameObject* dim = nullptr;  // scene data: a full-screen graphic drawn just under the panel

  void Open();
  void Close();
  bool IsOpen() const;
  std::string Describe() const override { return IsOpen() ? "open" : "closed"; }
};

}  // namespace UI::General
