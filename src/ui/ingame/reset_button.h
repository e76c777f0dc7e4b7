#pragma once
#include "gameplay/data/level_session.h"
#include "platform/component.h"
#include "platform/event.h"

namespace UI::InGame {

// The reset control: a press the board accepts announces a level reset to the board, hints and
// star shelf.
class ResetButton : public Platform::Component {
 public:
  static inline Platform::Event<>& ResetLevelEvent = Gameplay::Data::LevelSession::ResetLevelEvent;
  void ResetLevel();
};

}  // namespace UI::InGame
