/*
 * Asks the save data for the day's result and streak on each call and keeps no copy, so a changed
 * day shows at the next Refresh. A press makes that day's level and hands it on through the static
 * SelectedLevel.
 */
#include "ui/map/daily_button.h"

#include <exception>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "progress/save_data.h"
#include "ui/localization/localized_text.h"

namespace UI::Map {
using Platform::CalendarDate;

CalendarDate DailyButton::Today() const { return dayOverride ? *dayOverride : CalendarDate::Today(); }

bool DailyButton::TodayDone() const { return Misc::SaveData::Instance().Daily().Stars(Today()).has_value(); }

int DailyButton::Streak() const { return Misc::SaveData::Instance().Daily().Streak(Today()); }

void DailyButton::Refresh() {
  if (statusLabel) {
    // Changing Key alone leaves the old text on the label, hence the explicit refresh after it.
    statusLabel->Key = TodayDone() ? DoneKey : OpenKey;
    statusLabel->GetLocalizedValue();
  }
  int streak = Streak();
  if (streakRow) streakRow->SetActive(streak > 0);
  if (streakNumber) streakNumber->SetText(std::to_string(streak));
}

bool DailyButton::SetLevelToLoad() {
  // Read once, so the level and the log message name the same day even across midnight.
  CalendarDate today = Today();
  Gameplay::Data::LevelPtr level;
  try {
    if (makeLevel) level = makeLevel(today);
  } catch (const std::exception& e) {
    Platform::Log::Error(std::string("The daily puzzle could not be made: ") + e.what(), &GetGameObject());
    return false;
  }
  // Reached with no maker set or a null result; as after an exception, SelectedLevel keeps its
  // earlier value.
  if (!level) {
    Platform::Log::Error("The daily puzzle of " + today.ToString() + " could not be made", &GetGameObject());
    return false;
  }
  Gameplay::Data::Level::SelectedLevel = level;
  return true;
}

std::string DailyButton::Describe() const {
  return "day=" + Today().ToString() + (TodayDone() ? " done" : " open") + " streak=" + std::to_string(Streak());
}

}  // namespace UI::Map
