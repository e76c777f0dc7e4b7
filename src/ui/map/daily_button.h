#pragma once
#include <functional>
#include <optional>
#include <string>

#include "gameplay/data/level.h"
#include "platform/calendar_date.h"
#include "platform/component.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

namespace UI::General {
class LocalizedText;
}

namespace UI::Map {

// The map's door to the day's puzzle: says whether today's is done and how many days in a row
// were, and makes today's level when pressed.
class DailyButton : public Platform::Component {
 public:
  static constexpr const char* DoneKey = "daily_done";
  static constexpr const char* OpenKey = "daily_new";
  static constexpr const char* StreakKey = "daily_streak";

  // "Done" or "New", in the current language.
  UI::General::LocalizedText* statusLabel = nullptr;
  // The "Streak" caption and the number of days, shown from one day on.
  Platform::GameObject* streakRow = nullptr;
  Platform::Text* streakNumber = nullptr;
  // Scene data: the level maker (the generator lives above this room).
  std::function<Gameplay::Data::LevelPtr(const Platform::CalendarDate&)> makeLevel;
  // The day to show; the device's local date when unset.
  std::optional<Platform::CalendarDate> dayOverride;

  Platform::CalendarDate Today() const;
  bool TodayDone() const;
  int Streak() const;
  // Makes today's level and selects it; false (and logged) when it could not be made.
  bool SetLevelToLoad();
  void Refresh();
  std::string Describe() const override;

 protected:
  void Start() override { Refresh(); }
};

}  // namespace UI::Map
