/*
 * Turns a date into the level to play: the date is parsed, the shapes loaded and the day's level
 * generated, then shared through Level::SelectedLevel.
 */
#include "app/driver/daily_selection.h"

#include <exception>
#include <memory>

#include "gameplay/data/level.h"
#include "generator/daily_level.h"
#include "generator/shape_catalogue.h"
#include "platform/calendar_date.h"
#include "platform/engine.h"

namespace App {
using Platform::CalendarDate;

bool SelectDaily(Platform::Engine& engine, const std::string& date, Platform::TextOut& err) {
  auto day = CalendarDate::Parse(date);
  auto shapesFile = engine.GetResources().FindFile("shapes.json");
  if (!day || !shapesFile) {
    // When both are missing, the date is the one reported.
    err << "tessel: --daily " << date << ": " << (day ? "no shapes.json" : "not a date") << "\n";
    return false;
  }
  try {
    auto catalogue = Generator::ShapeCatalogue::Load(*shapesFile);
    // Assigned only after generation succeeds, so an exception leaves the earlier selection in
    // place.
    Gameplay::Data::Level::SelectedLevel =
        std::make_shared<Gameplay::Data::Level>(Generator::DailyLevel(catalogue).Make(*day));
  } catch (const std::exception& e) {
    err << "tessel: --daily " << date << ": " << e.what() << "\n";
    return false;
  }
  return true;
}

}  // namespace App
