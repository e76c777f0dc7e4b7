/*
 * Plays a four-domino level through the game harness and checks how hints reveal ghosts, the
 * outlines of where pieces belong. A hint shows one ghost that is neither shown nor filled, and
 * updates counters and an event that are reached through the class and not through an instance.
 * The tests also cover which ghost a piece occupies, what a level reset restores, and how granted
 * hints reach the save file.
 */
#include "hints/hint_manager.h"

#include <gtest/gtest.h>

#include "progress/save_data.h"
#include "support/game_harness.h"
#include "ui/ingame/reset_button.h"

using namespace Platform;
using Gameplay::HintManager;
using TestSupport::GameHarness;

namespace {
// Four dominoes in a 4 × 2 rectangle; pieces 0 and 1 are the same shape (horizontal).
Gameplay::Data::LevelPtr Four() {
  return GameHarness::MakeLevel("four", {{{"##"}, {0, 0}}, {{"##"}, {2, 0}}, {{"##"}, {0, 1}}, {{"##"}, {2, 1}}});
}

// Starts the level and waits for the board in the constructor, so a test can use the ghosts and
// the manager at once.
struct Hints : GameHarness {
  Hints() : GameHarness({Four()}) {
    StartLevel(0);
    WaitForBoard();
  }
  HintManager& Manager() { return *GetEngine().FindObjectOfType<HintManager>(); }
  int Shown() {
    int n = 0;
    for (auto* g : Board().Ghosts()) n += g->IsShownAsHint() ? 1 : 0;
    return n;
  }
};

// Counts hint events during its lifetime. It subscribes with its own address as the key, so the
// destructor must remove it or the event would call into a dead object.
struct ShownCount {
  int raised = 0;
  ShownCount() {
    HintManager::HintShownEvent.Add(this, [this] { ++raised; });
  }
  ~ShownCount() { HintManager::HintShownEvent.Remove(this); }
};
}  // namespace

TEST(HintManagerTest, EachHintShowsANewGhostUntilNoneIsLeft) {
  Hints game;
  EXPECT_EQ(HintManager::HintsUsed, 0);
  EXPECT_EQ(HintManager::HintsToBeUsed, 4);
  ShownCount events;
  for (int k = 1; k <= 4; ++k) {
    game.Manager().ShowHint();
    EXPECT_EQ(game.Shown(), k);  // a shown ghost is never picked again
    EXPECT_EQ(HintManager::HintsUsed, k);
    EXPECT_EQ(HintManager::HintsToBeUsed, 4 - k);
  }
  // With no ghost left, a fifth request changes nothing: no event, no sound and no counter step.
  game.Manager().ShowHint();
  EXPECT_EQ(events.raised, 4);
  EXPECT_EQ(HintManager::HintsUsed, 4);
  EXPECT_EQ(game.Sounds().CountOf("hint"), 4);
}

TEST(HintManagerTest, AnyPieceFillingAPlaceRemovesThatGhostFromTheCandidates) {
  Hints game;
  game.DropOnGhost(1, 0);  // the same shape as ghost 0's piece: fills that place
  game.Step(20);
  game.DropOnGhost(2, 2);
  game.Step(20);
  // Two ghosts are still open, so the first two calls show them and the other three find no
  // candidate.
  for (int k = 0; k < 5; ++k) game.Manager().ShowHint();
  EXPECT_FALSE(game.Ghost(0).IsShownAsHint());
  EXPECT_FALSE(game.Ghost(2).IsShownAsHint());
  EXPECT_TRUE(game.Ghost(1).IsShownAsHint());
  EXPECT_TRUE(game.Ghost(3).IsShownAsHint());
  EXPECT_EQ(HintManager::HintsToBeUsed, 2);  // placing pieces does not count as hints
}

TEST(HintManagerTest, APieceAcrossTwoGhostsFillsNeither) {
  Hints game;
  // Piece 0 over the right half of ghost 0 and the left half of ghost 1.
  game.DropOnGhost(0, 0);
  // The drop puts the piece properly on the board first; the position is then changed directly,
  // and OccupiedGhost has to judge by where the piece is now.
  game.Step(20);
  auto& piece = game.Piece(0);
  ASSERT_TRUE(piece.IsOnBoard());
  piece.GetTransform().SetPosition(game.Ghost(0).GetTransform().Position() + Vector3(1, 0, 0));
  EXPECT_EQ(game.Manager().OccupiedGhost(piece), nullptr);
  piece.GetTransform().SetPosition(game.Ghost(1).GetTransform().Position());
  EXPECT_EQ(game.Manager().OccupiedGhost(piece), &game.Ghost(1));
}

TEST(HintManagerTest, AResetHidesTheGhostsAndRestoresTheCounters) {
  Hints game;
  game.Manager().ShowHint();
  game.Manager().ShowHint();
  UI::InGame::ResetButton::ResetLevelEvent.Raise();
  EXPECT_EQ(game.Shown(), 0);
  EXPECT_EQ(HintManager::HintsUsed, 0);
  EXPECT_EQ(HintManager::HintsToBeUsed, 4);
}

TEST(HintManagerTest, GrantingHintsRaisesTheSavedBalanceAndTellsTheButton) {
  Hints game;
  std::vector<int> added;
  HintManager::HintsAdded.Add(&added, [&](int n) { added.push_back(n); });
  HintManager::GrantHints(1);
  // The handler writes to a local vector, so it must be removed before the test returns.
  HintManager::HintsAdded.Remove(&added);
  EXPECT_EQ(Misc::SaveData::Instance().Hints(), 11);
  EXPECT_EQ(added, std::vector<int>{1});
  // No frame is stepped after the grant, so the new balance must have been written to disk within
  // GrantHints itself.
  EXPECT_NE(TestSupport::ReadFile(game.Data() / "saves.json").find("\"hints\": 11"), std::string::npos);
}
