#include "ui/ingame/reset_button.h"

#include <gtest/gtest.h>

#include "hints/hint_manager.h"
#include "platform/animator.h"
#include "ui/ingame/ingame_scene.h"
#include "ui/ingame/shelf_stars.h"

using namespace Platform;
using Gameplay::HintManager;
using InGameUiTests::InGameScene;
using UI::InGame::ResetButton;
using UI::InGame::ShelfStars;

namespace {
// Two pieces placed and two hints shown: every listener has something to undo.
struct ResetScene : InGameScene {
  ResetScene() {
    for (int i = 0; i < 2; ++i) {
      DropOnGhost(i, i);
      Step(20);
    }
    PressHint(2);
  }
  int ShelfStarsHidden() {
    int n = 0;
    for (Animator* a : Find<ShelfStars>().starAnimators) n += a->GetBool(ShelfStars::Hidden) ? 1 : 0;
    return n;
  }
  int GhostsShown() {
    int n = 0;
    for (auto* ghost : Board().Ghosts()) n += ghost->IsShownAsHint() ? 1 : 0;
    return n;
  }
};
}  // namespace

TEST(ResetButtonTest, APressReachesTheBoardTheHintsAndTheShelfOnce) {
  ResetScene game;
  int raised = 0;
  ResetButton::ResetLevelEvent.Add(&raised, [&raised] { ++raised; });
  game.Sounds().Clear();
  game.PressReset();
  ResetButton::ResetLevelEvent.Remove(&raised);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(HintManager::HintsUsed, 0);
  EXPECT_EQ(HintManager::HintsToBeUsed, 4);
  EXPECT_EQ(game.GhostsShown(), 0);
  EXPECT_EQ(game.ShelfStarsHidden(), 0);
  game.StepSeconds(1);
  EXPECT_EQ(game.Sounds().CountOf("piece_reject"), 2);  // each placed piece sent home once
  EXPECT_TRUE(game.OccupiedCells().empty());
  for (auto* piece : game.Board().Shapes()) EXPECT_FALSE(piece->IsOnBoard());
}

TEST(ResetButtonTest, WithEveryListenerDisabledAPressChangesNothing) {
  ResetScene game;
  game.Board().SetBehaviourEnabled(false);
  game.Find<HintManager>().SetBehaviourEnabled(false);
  game.Find<ShelfStars>().SetBehaviourEnabled(false);
  auto occupied = game.OccupiedCells();
  game.Find<ResetButton>().ResetLevel();
  game.StepSeconds(1);
  EXPECT_EQ(game.OccupiedCells(), occupied);
  EXPECT_TRUE(game.Piece(0).IsOnBoard());
  EXPECT_EQ(HintManager::HintsUsed, 2);
  EXPECT_EQ(game.GhostsShown(), 2);
  EXPECT_EQ(game.ShelfStarsHidden(), 2);
  EXPECT_EQ(game.Log().Count(LogLevel::Error), 0);
}

// The board refuses a reset while the pieces appear and once the level is won; the press then
// must not zero the hints or refill the shelf either, so the win stars keep what the save holds.
TEST(ResetButtonTest, APressTheBoardRefusesChangesNothingAnywhere) {
  for (bool duringWin : {false, true}) {
    SCOPED_TRACE(duringWin ? "during the win" : "while the pieces appear");
    TestSupport::GameHarness game({InGameUiTests::RowLevel("row", 4)});
    game.StartLevel(0);
    game.Step(2);
    // Called, not tapped: the scene's blind still covers the buttons while the pieces appear.
    auto& hints = *game.GetEngine().FindObjectOfType<HintManager>();
    hints.ShowHint();
    hints.ShowHint();
    if (duringWin) {
      game.WaitForBoard();
      for (int i = 0; i < 4; ++i) {
        game.DropOnGhost(i, i);
        game.Step(i == 3 ? 0 : 20);
      }
      ASSERT_TRUE(game.Board().IsWon());
    }
    ASSERT_FALSE(game.Board().CanBeResetted());
    auto* shelf = game.GetEngine().FindObjectOfType<ShelfStars>();
    auto hiddenStars = [&] {
      int n = 0;
      for (Animator* a : shelf->starAnimators) n += a->GetBool(ShelfStars::Hidden) ? 1 : 0;
      return n;
    };
    ASSERT_EQ(hiddenStars(), 2);
    game.GetEngine().FindObjectOfType<ResetButton>()->ResetLevel();
    EXPECT_EQ(HintManager::HintsUsed, 2);
    EXPECT_EQ(HintManager::HintsToBeUsed, 2);
    EXPECT_EQ(hiddenStars(), 2);
    int shown = 0;
    for (auto* ghost : game.Board().Ghosts()) shown += ghost->IsShownAsHint() ? 1 : 0;
    EXPECT_EQ(shown, 2);
  }
}
