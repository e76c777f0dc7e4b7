#include "gameplay/vibration_feedback.h"

#include <gtest/gtest.h>

#include "progress/preferences.h"
#include "support/game_harness.h"

using namespace Platform;
using Gameplay::VibrationFeedback;
using TestSupport::GameHarness;

namespace {
using Patterns = std::vector<std::vector<int>>;

void Listen(GameHarness& game, Patterns& felt) {
  game.GetEngine().Device().vibrate = [&felt](const std::vector<int>& pattern) { felt.push_back(pattern); };
}
}  // namespace

TEST(VibrationFeedbackTest, ASnapIsShortARejectedDropLongerAndTheWinAPattern) {
  GameHarness game({GameHarness::RowLevel("two", 2), GameHarness::RowLevel("next", 2)});
  Patterns felt;
  Listen(game, felt);
  game.StartLevel(0);
  game.WaitForBoard();
  game.DragPieceTo(0, Vector3(0, -8, 0));  // in the tray, off the board
  game.Step(30);
  game.DropOnGhost(0, 0);
  game.Step(30);
  game.DropOnGhost(1, 1);
  const Patterns expected{{60}, {15}, {30, 70, 30, 70, 120}};
  EXPECT_EQ(felt, expected);
}

TEST(VibrationFeedbackTest, NothingIsFeltWithTheSwitchOffOrWhereNothingVibrates) {
  {
    GameHarness game({GameHarness::RowLevel("two", 2)});
    Patterns felt;
    Listen(game, felt);
    game.StartLevel(0);
    game.WaitForBoard();
    Misc::Preferences::SetVibration(false);
    game.DropOnGhost(0, 0);
    EXPECT_TRUE(felt.empty());
    EXPECT_EQ(game.GetEngine().Settings().GetInt(Misc::Preferences::VibrationKey, -1), 0) << "kept in the settings";
  }
  GameHarness game({GameHarness::RowLevel("two", 2)});
  game.StartLevel(0);
  game.WaitForBoard();
  EXPECT_TRUE(Misc::Preferences::Vibration()) << "on by default";
  game.DropOnGhost(0, 0);  // no vibrate service: nothing to call, nothing breaks
  EXPECT_TRUE(game.Piece(0).IsOnBoard());
}
