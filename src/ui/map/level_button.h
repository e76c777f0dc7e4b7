#pragma once
#include "gameplay/data/level.h"
#include "platform/component.h"

namespace Platform {
class Text;
}

namespace UI::Map {

// One button of the plain level list: a click plays its level straight away.
class LevelButton : public Platform::Component {
 public:
  Platform::Text* LevelNumberText = nullptr;
  Gameplay::Data::LevelPtr LevelToLoad;

  // Bound to the button's click: selects the level and loads "Game" without a transition.
  void LoadLevel();
  std::string Describe() const override;
};

}  // namespace UI::Map
