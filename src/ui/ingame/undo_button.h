#pragma once
#include "platform/component.h"

namespace Platform {
class Button;
class Graphic;
}  // namespace Platform

namespace Gameplay {
class MoveHistory;
}

namespace UI::InGame {

// The undo control: takes back the last move, and looks pressable only while there is one.
class UndoButton : public Platform::Component {
 public:
  static constexpr float DisabledAlpha = 0.35f;

  Gameplay::MoveHistory* history = nullptr;
  Platform::Button* button = nullptr;
  Platform::Graphic* icon = nullptr;

  void Undo();

 protected:
  void Start() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace UI::InGame
