#pragma once
#include "platform/component.h"

namespace Platform {
class Text;
}
namespace UI::General {
class LocalizedText;
}

namespace UI::InGame {

// Writes the number of the level being played; a daily puzzle shows its date under a caption
// that says so.
class LevelCounter : public Platform::Component {
 public:
  static constexpr float DateFontSize = 44;  // a daily puzzle's date, clear of the hint button
  static constexpr const char* DailyCaptionKey = "daily_caption";
  Platform::Text* LevelText = nullptr;
  // The "Level" caption above the number.
  UI::General::LocalizedText* Caption = nullptr;

 protected:
  void Start() override;
};

}  // namespace UI::InGame
