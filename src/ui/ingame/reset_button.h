#pragma once
#include "platform/component.h"
#include "platform/event.h"

namespace UI::InGame {

// The reset control: a press the board accepts announces a level reset to the board, hints and
// star shelf.
class ResetButton : public Platform::Component {
 public:
  static Platform::Event<> ResetLevelEvent;
  void ResetLevel();
};

}  // namespace UI::InGame
