#pragma once
#include <cstdint>
#include <string>

#include "gameplay/data/level.h"
#include "generator/shape_catalogue.h"
#include "platform/calendar_date.h"

namespace Generator {

// The puzzle of a calendar day: grown and cut from a seed made of the date alone, so every
// device makes the same level for the same day; a board of the middle of the pack's curve
// with exactly one tiling by its pieces. Its name is Gameplay::Data::DailyName::Of(date).
class DailyLevel {
 public:
  explicit DailyLevel(const ShapeCatalogue& catalogue) : catalogue(catalogue) {}

  // Throws std::runtime_error when no level came out of the attempts (never seen for a date).
  Gameplay::Data::Level Make(const Platform::CalendarDate& date) const;

  static std::uint32_t SeedOf(const Platform::CalendarDate& date);
  // FNV-1a (64 bits, as 16 hex digits) over the board's cells and the pieces' names in order:
  // the same level gives the same text on every machine.
  static std::string BoardHash(const Gameplay::Data::Level& level);

 private:
  const ShapeCatalogue& catalogue;
};

}  // namespace Generator
