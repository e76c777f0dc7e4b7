/*
 * Checks that undo takes back the moves of a level one at a time, through the real Undo button and
 * a whole game run without a screen. The tests drop pieces on ghosts or off the board, let them
 * settle, and compare pieces and occupied cells with an account the test keeps itself. They also
 * pin down when there is nothing to undo: while the board appears, before the first move, after a
 * reset and once the level is won. Pieces fly, so a test has to step the game before it compares
 * positions.
 */
#include "gameplay/move_history.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "hints/hint_manager.h"
#include "platform/ui/button.h"
#include "progress/save_data.h"
#include "support/game_harness.h"
#include "ui/ingame/reset_button.h"

using namespace Platform;
using Gameplay::MoveHistory;
using TestSupport::GameHarness;

namespace {
// Seven cells: a row of three over a row of four, as three pieces; pieces 1 and 2 are alike,
// so either fits either place of the bottom row.
Gameplay::Data::LevelPtr StepLevel() {
  // Piece 0 covers (0,1) to (2,1), piece 1 covers (0,0) and (1,0), piece 2 covers (2,0) and (3,0).
  // Ghosts have the same numbers as the pieces.
  return GameHarness::MakeLevel("step", {{{"###"}, {0, 1}}, {{"##"}, {0, 0}}, {{"##"}, {2, 0}}});
}

constexpr int Tray = -1;  // a drop in the tray, off the board
constexpr int PieceCount = 3;
using Places = std::array<int, PieceCount>;  // per piece: the ghost whose place it lies on, or Tray

struct Drop {
  int piece;
  int target;  // a ghost's place or Tray
};

// Looked up anew at each call. It needs a scene that holds a MoveHistory, so call it only after
// StartLevel.
MoveHistory& History(GameHarness& game) { return *game.GetEngine().FindObjectOfType<MoveHistory>(); }

// Forty frames give a flight home or a snap to the board time to end, so that positions can be
// compared to within 1e-4.
void Settle(GameHarness& game) { game.Step(40); }

// The board as the places say: each piece on its ghost's place or at home, and exactly the
// cells of the ghosts in use occupied.
void ExpectBoard(GameHarness& game, const Places& places, const std::string& when) {
  std::set<Vector2Int, Vector2IntLess> expected;
  for (int p = 0; p < PieceCount; ++p) {
    Gameplay::PentominoShape& piece = game.Piece(p);
    Vector3 at = piece.GetTransform().Position();
    if (places[p] == Tray) {
      EXPECT_FALSE(piece.IsOnBoard()) << when << ": piece " << p << " should be home";
      // At home only x and y are compared; on the board, below, the depth has to match the ghost's
      // as well.
      EXPECT_NEAR(glm::distance(Vector2(at), piece.BasePosition()), 0, 1e-4) << when << ": piece " << p;
      EXPECT_NEAR(piece.GetTransform().LocalScale().x, piece.BaseScale().x, 1e-4) << when << ": piece " << p;
    } else {
      EXPECT_TRUE(piece.IsOnBoard()) << when << ": piece " << p << " should be on the board";
      EXPECT_NEAR(glm::distance(at, game.Ghost(places[p]).GetTransform().Position()), 0, 1e-4)
          << when << ": piece " << p << " should lie on the place of ghost " << places[p];
      // The expected cells come from the ghost's markers and not from the piece's, so a piece
      // lying in the wrong place cannot confirm itself.
      for (Transform* marker : game.Ghost(places[p]).Cells()) expected.insert(game.Piece(p).BoardCellOf(*marker));
    }
  }
  std::vector<Vector2Int> occupied = game.OccupiedCells();
  using CellSet = std::set<Vector2Int, Vector2IntLess>;
  EXPECT_EQ(CellSet(occupied.begin(), occupied.end()), expected) << when;
}
}  // namespace

TEST(MoveHistoryTest, EveryMoveIsTakenBackStepByStepToTheBoardAsItWas) {
  struct Case {
    const char* name;
    std::vector<Drop> drops;
  };
  // In the second case piece 1 goes to place 1, to place 2 and back to the tray, then piece 0 goes
  // to place 0: five states, so four undos. The third has six drops, but the one on the taken
  // place changes nothing, which leaves five undos. In the fourth, two of four drops change
  // nothing, so two undos empty the board.
  const Case cases[] = {
      {"two placements", {{0, 0}, {1, 1}}},
      {"a move on the board, a pick-up, a placement", {{1, 1}, {1, 2}, {1, Tray}, {0, 0}}},
      {"a drop on a taken place is no step", {{1, 1}, {2, 1}, {2, 2}, {1, Tray}, {0, 0}, {2, Tray}}},
      {"a drop back where the piece was is no step", {{0, Tray}, {0, 0}, {0, 0}, {2, 1}}},
  };
  for (const Case& c : cases) {
    GameHarness game({StepLevel()});
    game.StartLevel(0);
    game.WaitForBoard();
    // The test's own account of the board after each drop that moved a piece.
    std::vector<Places> states{{Tray, Tray, Tray}};
    for (const Drop& d : c.drops) {
      Places next = states.back();
      // A place is refused if another piece lies on it, while the tray takes any number of pieces.
      // A refused drop leaves the account unchanged; the cases try one only with a piece from the
      // tray, where flying home is no change either.
      bool free = true;
      for (int p = 0; p < PieceCount; ++p)
        if (p != d.piece && d.target != Tray && next[p] == d.target) free = false;
      if (free) next[d.piece] = d.target;
      if (d.target == Tray)
        game.DragPieceTo(d.piece, Vector3(0, -8, 0));
      else
        game.DropOnGhost(d.piece, d.target);
      Settle(game);
      // Only a real change is recorded, so the number of states less one is the number of undos
      // expected.
      if (next != states.back()) states.push_back(next);
    }
    ExpectBoard(game, states.back(), std::string(c.name) + ", after the drops");
    // Walks back from the newest state: each tap must bring the board from states[step] to
    // states[step - 1], down to the empty board at index 0.
    for (std::size_t step = states.size() - 1; step > 0; --step) {
      std::string when = std::string(c.name) + ", undo " + std::to_string(states.size() - step);
      ASSERT_TRUE(History(game).CanUndo()) << when;
      game.Tap("Undo Button");
      Settle(game);
      ExpectBoard(game, states[step - 1], when);
    }
    EXPECT_FALSE(History(game).CanUndo()) << c.name << ": everything is taken back";
    EXPECT_FALSE(game.Object("Undo Button").GetComponent<Button>()->Interactable()) << c.name;
  }
}

TEST(MoveHistoryTest, AnUndoFliesThePieceBack) {
  GameHarness game({StepLevel()});
  game.StartLevel(0);
  game.WaitForBoard();
  game.DropOnGhost(0, 0);
  Settle(game);
  Vector3 onBoard = game.Piece(0).GetTransform().Position();
  game.Tap("Undo Button");
  // Read straight after the tap, with no Settle between, to catch the piece part of the way home.
  Vector2 midway = Vector2(game.Piece(0).GetTransform().Position());
  EXPECT_TRUE(game.Piece(0).InTransition()) << "the piece should be in flight";
  EXPECT_GT(glm::distance(midway, game.Piece(0).BasePosition()), 0.05f) << "it should not jump home";
  EXPECT_GT(glm::distance(midway, Vector2(onBoard)), 0.05f) << "it should have left the board";
  Settle(game);
  EXPECT_FALSE(game.Piece(0).InTransition());
}

TEST(MoveHistoryTest, NothingToUndoBeforeTheBoardIsUpOrAfterAReset) {
  GameHarness game({StepLevel()});
  game.StartLevel(0);
  game.Step();
  auto* undo = game.Object("Undo Button").GetComponent<Button>();
  EXPECT_FALSE(undo->Interactable()) << "during the appearance";
  game.WaitForBoard();
  // One more frame, so the button is checked after an update with the board up.
  game.Step();
  EXPECT_FALSE(undo->Interactable()) << "no move yet";
  game.DropOnGhost(0, 0);
  game.DropOnGhost(1, 1);
  Settle(game);
  EXPECT_TRUE(undo->Interactable());
  UI::InGame::ResetButton::ResetLevelEvent.Raise();
  game.StepSeconds(1);
  ExpectBoard(game, {Tray, Tray, Tray}, "after the reset");
  EXPECT_FALSE(History(game).CanUndo()) << "the moves before a reset are gone";
  // With nothing to take back, Undo reports false and must leave the board alone.
  EXPECT_FALSE(History(game).Undo());
  EXPECT_FALSE(undo->Interactable());
  ExpectBoard(game, {Tray, Tray, Tray}, "after an undo across the reset");
  // The history has to work again after it was cleared: this one move is recorded and can be
  // undone.
  game.DropOnGhost(2, 2);
  Settle(game);
  game.Tap("Undo Button");
  Settle(game);
  ExpectBoard(game, {Tray, Tray, Tray}, "after an undo of the move after the reset");
}

TEST(MoveHistoryTest, UndoLeavesHintsAndStarsAloneAndStopsAtTheWin) {
  GameHarness game({StepLevel(), StepLevel()});
  game.StartLevel(0);
  game.WaitForBoard();
  game.GetEngine().FindObjectOfType<Gameplay::HintManager>()->ShowHint();
  ASSERT_EQ(Gameplay::HintManager::HintsUsed, 1);
  game.DropOnGhost(0, 0);
  Settle(game);
  game.Tap("Undo Button");
  Settle(game);
  EXPECT_EQ(Gameplay::HintManager::HintsUsed, 1) << "an undo shows no hint and gives none back";
  // No settling between these drops: the checks that follow need the win sequence to be still
  // running.
  for (int p = 0; p < PieceCount; ++p) game.DropOnGhost(p, p);
  ASSERT_TRUE(game.Board().IsWon());
  EXPECT_FALSE(History(game).CanUndo()) << "the win sequence runs";
  EXPECT_FALSE(History(game).Undo());
  EXPECT_FALSE(game.Object("Undo Button").GetComponent<Button>()->Interactable());
  ExpectBoard(game, {0, 1, 2}, "after an undo during the win");
  // One hint was used, so 3 - 1 = 2. The undone move must not cost a star or give the hint back.
  EXPECT_EQ(Misc::SaveData::Instance().GetLevelStars("step"), 2) << "three stars less the one hint";
}
