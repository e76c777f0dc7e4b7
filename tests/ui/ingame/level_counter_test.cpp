/*
 * Checks the text of the level counter and its caption for listed levels, unlisted ones, daily
 * puzzles and a missing board or level. The tests set the static SelectedLevel, load a scene and
 * step a frame before reading the text. Setting it directly allows levels outside the list, or
 * none, which StartLevel cannot select by index.
 */
#include "ui/ingame/level_counter.h"

#include <gtest/gtest.h>

#include "platform/scene.h"
#include "platform/ui/text.h"
#include "scenes/interface_kit.h"
#include "ui/ingame/ingame_scene.h"
#include "ui/localization/localization.h"

using namespace Platform;
using Gameplay::Data::Level;
using InGameUiTests::RowLevel;
using TestSupport::GameHarness;
using UI::InGame::LevelCounter;

namespace {
struct CounterGame : GameHarness {
  CounterGame() : GameHarness({RowLevel("first", 1), RowLevel("second", 1), RowLevel("third", 1)}) {}
  LevelCounter& Counter() { return *GetEngine().FindObjectOfType<LevelCounter>(); }
  std::string Shown() { return Counter().LevelText->GetText(); }
};
}  // namespace

TEST(LevelCounterTest, ShowsTheLevelsPositionInTheListCountedFromOne) {
  struct Case {
    const char* name;
    // A function rather than a level, because the table is built before the game that supplies the
    // list.
    Gameplay::Data::LevelPtr (*select)();
    const char* shown;
  };
  const Case cases[] = {
      {"first of the list", [] { return Level::Levels().at(0); }, "1"},
      {"third of the list", [] { return Level::Levels().at(2); }, "3"},
      {"a level not in the list", [] { return RowLevel("stray", 1); }, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CounterGame game;
    // Must be set before the scene loads. A level from outside the list has no position and is
    // expected to show 0.
    Level::SelectedLevel = c.select();
    game.GetEngine().LoadSceneImmediate("Game");
    game.Step();
    EXPECT_EQ(game.Shown(), c.shown);
    EXPECT_EQ(game.Log().Count(LogLevel::Error), 0);
  }
}

TEST(LevelCounterTest, WithoutABoardOrItsLevelShowsDashesAndLogsWhy) {
  CounterGame game;
  // A scene with a counter and its text but no board, to reach the first of the two errors.
  game.GetEngine().RegisterScene("Counter Only", [](Scene& scene) {
    GameObject& canvas = Scenes::Kit::Canvas(scene, "Interface", 100);
    GameObject& number = Scenes::Kit::Box(canvas, "Level Number", {0.5f, 1}, {0, -100}, {400, 100});
    number.AddComponent<LevelCounter>().LevelText = &Scenes::Kit::AddText(number, "", 88, Color{});
  });
  struct Case {
    const char* scene;
    const char* error;
  };
  // The game scene does have a board, but with no level selected the board has none to give.
  for (const Case& c : {Case{"Counter Only", "No Level Map found"}, Case{"Game", "Level map has no level"}}) {
    SCOPED_TRACE(c.scene);
    Level::SelectedLevel = nullptr;
    // Drops what the previous round logged, so that the search below finds only this scene's
    // error.
    game.Log().Clear();
    game.GetEngine().LoadSceneImmediate(c.scene);
    game.Step();
    EXPECT_EQ(game.Shown(), "---");
    const LogEntry* logged = nullptr;
    for (const LogEntry& entry : game.Log().Entries())
      if (entry.level == LogLevel::Error && entry.message == c.error) logged = &entry;
    ASSERT_NE(logged, nullptr);
    // The entry must point at the counter's own object, so the log leads to the component that
    // complained.
    EXPECT_EQ(logged->context, &game.Counter().GetGameObject());
  }
}

TEST(LevelCounterTest, ADailyPuzzleShowsItsDateUnderADailyCaptionInEveryLanguage) {
  struct Case {
    const char* language;
    const char* caption;
  };
  const Case cases[] = {{"english", "Daily puzzle"}, {"deutsch", "Tagesrätsel"}, {"espanol", "Reto diario"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    CounterGame game;
    // The language has to be in place before the scene loads, since the caption is read after a
    // single step.
    ASSERT_TRUE(Misc::Localization::LoadLocalizedText(c.language));
    Level::SelectedLevel = RowLevel("daily-2026-12-24", 1);
    game.GetEngine().LoadSceneImmediate("Game");
    game.Step();
    // The date is the level's name without its "daily-" prefix, and it stays the same in all three
    // languages.
    EXPECT_EQ(game.Shown(), "2026-12-24");
    Text* caption = game.Object("Level Caption").GetComponent<Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetText(), c.caption);
    EXPECT_EQ(game.Log().Count(LogLevel::Warning), 0);
  }
}

TEST(LevelCounterTest, APackLevelKeepsTheLevelCaption) {
  CounterGame game;
  ASSERT_TRUE(Misc::Localization::LoadLocalizedText("espanol"));
  game.StartLevel(1);
  game.Step();
  // Index 1 is shown as 2. Spanish is loaded so that the caption can be told from both the English
  // text and the daily one.
  EXPECT_EQ(game.Shown(), "2");
  EXPECT_EQ(game.Object("Level Caption").GetComponent<Text>()->GetText(), "Nivel");
}
