/*
 * Picks the text once, at start, from the board's level. A missing board or level is logged and
 * shown as dashes, and a name containing a date takes precedence over the number.
 */
#include "ui/ingame/level_counter.h"

#include <algorithm>

#include "gameplay/data/daily_name.h"
#include "gameplay/level_map.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "ui/localization/localized_text.h"

namespace UI::InGame {

void LevelCounter::Start() {
  auto* board = GetEngine().FindObjectOfType<Gameplay::LevelMap>();
  std::string text;
  if (!board) {
    Platform::Log::Error("No Level Map found", &GetGameObject());
    text = "---";
  } else if (!board->Level()) {
    Platform::Log::Error("Level map has no level", &GetGameObject());
    text = "---";
  } else if (auto day = Gameplay::Data::DailyName::DateIn(board->Level()->Name)) {
    text = day->ToString();
    // Ten characters where a level number has three: smaller, so it keeps clear of the buttons.
    if (LevelText) LevelText->SetFontSize(std::min(LevelText->FontSize(), DateFontSize));
    if (Caption) {
      // The key has to be set before the caption is asked to look up its text.
      Caption->Key = DailyCaptionKey;
      Caption->GetLocalizedValue();
    }
  } else {
    // Level indices count from zero, so index 0 is shown as 1.
    text = std::to_string(board->Level()->Index() + 1);
  }
  if (LevelText) LevelText->SetText(text);
}

}  // namespace UI::InGame
