#pragma once
#include "platform/component.h"

namespace Platform {
class Text;
}

namespace UI::InGame {

// Writes the number of the level being played.
class LevelCounter : public Platform::Component {
 public:
  static constexpr float DateFontSize = 56;  // a daily puzzle shows its date
  Platform::Text* LevelText = nullptr;

 protected:
  void Start() override;
};

}  // namespace UI::InGame
