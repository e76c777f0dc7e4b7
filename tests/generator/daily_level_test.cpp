#include "generator/daily_level.h"

#include <gtest/gtest.h>

#include "generator/level_checker.h"
#include "generator/level_pack_builder.h"
#include "platform/random.h"
#include "support/shipped_catalogue.h"

namespace {
using namespace Generator;
using Platform::CalendarDate;

const ShapeCatalogue& Catalogue() { return TestSupport::ShippedCatalogue(); }

LevelCheckContext CatalogueContext() {
  LevelCheckContext context;
  context.catalogue = &Catalogue();
  context.hasTemplate = [](const std::string& path) {
    return Catalogue().IndexOf(path.substr(path.find('/') + 1)) >= 0;
  };
  context.hasTile = [](const std::string& name) { return name == "Board"; };
  return context;
}

CalendarDate Day(const char* text) { return *CalendarDate::Parse(text); }
}  // namespace

TEST(DailyLevelTest, EachDayHasOneCheckedLevelOfTheMiddleOfTheCurve) {
  // The middle of the shipped curve: the standard tiers, then their continuation.
  const auto& first = StandardPackTiers();
  const auto& then = ContinuationPackTiers();
  const std::size_t at = (first.size() + then.size()) / 2;
  const PackTier& middle = at < first.size() ? first[at] : then[at - first.size()];
  for (const char* text : {"2026-12-24", "2027-01-01", "2024-02-29", "2031-07-15"}) {
    Gameplay::Data::Level level = DailyLevel(Catalogue()).Make(Day(text));
    EXPECT_EQ(level.Name, std::string("daily-") + text);
    std::string rules;
    for (const auto& p : CheckLevel(level, CatalogueContext())) rules += p.rule + " (" + p.detail + ") ";
    EXPECT_EQ(rules, "") << text << ": the level breaks the pack's rules (one tiling among them)";
    EXPECT_GE(level.CellCount(), middle.minCells) << text;
    EXPECT_LE(level.CellCount(), middle.maxCells) << text;
    EXPECT_GE(static_cast<int>(level.ShapeData.size()), middle.minPieces) << text;
    EXPECT_LE(static_cast<int>(level.ShapeData.size()), middle.maxPieces) << text;
  }
}

TEST(DailyLevelTest, TheSameDayGivesTheSameLevelAndOtherDaysOthers) {
  DailyLevel maker(Catalogue());
  Gameplay::Data::Level a = maker.Make(Day("2026-12-24"));
  Gameplay::Data::Level again = maker.Make(Day("2026-12-24"));
  Gameplay::Data::Level next = maker.Make(Day("2026-12-25"));
  EXPECT_EQ(a.ToJson(), again.ToJson());
  EXPECT_EQ(DailyLevel::BoardHash(a), DailyLevel::BoardHash(again));
  EXPECT_NE(DailyLevel::BoardHash(a), DailyLevel::BoardHash(next));
  EXPECT_EQ(DailyLevel::BoardHash(a).size(), 16u);
}

TEST(DailyLevelTest, MakingALevelLeavesTheGamesSharedRandomSourceAlone) {
  Platform::Random::InitState(77);
  Platform::RandomGenerator expected(77);
  DailyLevel(Catalogue()).Make(Day("2026-12-24"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Platform::Random::Range(0, 1000000), expected.Range(0, 1000000));
}

TEST(DailyLevelTest, TheBoardHashIsFnv1aOverCellsThenPieceNames) {
  Gameplay::Data::Level level;
  level.MapBounds = {{0, 0, 0}, {2, 1, 1}};
  level.TilemapData = {"Board", ""};
  level.ShapeData = {{"P", {}}};
  // FNV-1a 64 of "0,0;|P;", worked out by hand from the offset basis and prime.
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : std::string("0,0;|P;")) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  EXPECT_EQ(DailyLevel::BoardHash(level), text);
}
