/*
 * Checks what a piece does when it is grabbed, held and released: which drops the board takes,
 * which cells get marked or freed, and which events and sounds follow. Most tests start from a
 * ready board of dominoes and move pieces through the simulated pointer; some call the release
 * directly to reach one state exactly. A drop changes the cell map at once, while the piece itself
 * needs further frames to land or fly home, so the tests step the game before they compare
 * positions. The piece events are shared by all pieces and outlive a single test, so each listener
 * has to be removed again.
 */
#include "gameplay/pentomino_shape.h"

#include <gtest/gtest.h>

#include "platform/grid.h"
#include "platform/legacy_animation.h"
#include "platform/sprite_renderer.h"
#include "support/game_harness.h"
#include "ui/ingame/reset_button.h"

using namespace Platform;
using Gameplay::LevelMap;
using Gameplay::PentominoShape;
using TestSupport::GameHarness;

namespace {
// Starts the level and waits for the board in the constructor, so each test begins with six free
// dominoes in the tray.
struct Ready : GameHarness {
  Ready() : GameHarness({GameHarness::DominoLevel(3)}) {
    StartLevel(0);
    WaitForBoard();
  }
  // Goes from the grid's own units, where one cell is 1, to world space; GridLocal goes the other
  // way, so expected places can be written as plain cell numbers.
  Vector3 GridPoint(float x, float y) { return Board().grid->GetTransform().TransformPoint({x, y, 0}); }
  Vector3 GridLocal(Vector3 world) { return Board().grid->GetTransform().InverseTransformPoint(world); }
  int Occupied() { return static_cast<int>(OccupiedCells().size()); }
};

struct EventCount {
  int placed = 0, rejected = 0;
  EventCount() {
    PentominoShape::PlacedEvent.Add(this, [this] { ++placed; });
    PentominoShape::PlacementRejectedEvent.Add(this, [this] { ++rejected; });
  }
  // The events are static and hold callbacks that point at this object, so they must be taken out
  // before it goes, or a later drop would call into a dead counter.
  ~EventCount() {
    PentominoShape::PlacedEvent.Remove(this);
    PentominoShape::PlacementRejectedEvent.Remove(this);
  }
};
}  // namespace

TEST(PieceTest, RejectedDropsMarkNothingAndFlyHome) {
  struct Case {
    const char* what;
    bool occupyFirst;
    Vector2 offsetFromGhost;
  };
  // Three units to the side takes the domino past the board's edge. One unit keeps it on the board
  // but over a cell of piece 1, which is placed first.
  const Case cases[] = {{"a cell off the board", false, {3, 0}}, {"a cell on an occupied cell", true, {1, 0}}};
  for (const Case& c : cases) {
    Ready game;
    if (c.occupyFirst) {
      game.DropOnGhost(1, 1);
      game.Step(30);
    }
    int before = game.Occupied();
    Vector2 home = game.Piece(0).BasePosition();
    // Created after piece 1 has been placed, and the sounds are cleared too, so only the drop
    // under test is counted.
    EventCount events;
    game.Sounds().Clear();
    game.DragPieceTo(0, game.Ghost(0).GetTransform().Position() + Vector3(c.offsetFromGhost, 0));
    EXPECT_EQ(game.Occupied(), before) << c.what;
    EXPECT_FALSE(game.Piece(0).IsOnBoard()) << c.what;
    EXPECT_EQ(events.rejected, 1) << c.what;
    EXPECT_EQ(events.placed, 0) << c.what;
    EXPECT_EQ(game.Sounds().CountOf("piece_reject"), 1) << c.what;
    game.Step(60);
    EXPECT_NEAR(glm::distance(Vector2(game.Piece(0).GetTransform().Position()), home), 0, 1e-5) << c.what;
    EXPECT_EQ(game.Piece(0).GetTransform().LocalScale(), game.Piece(0).BaseScale()) << c.what;
  }
}

TEST(PieceTest, AnAcceptedDropMarksEveryCellBeforePlacedWhileNotYetOnBoard) {
  Ready game;
  // Both start at values the test would reject, so it also fails if the event is never raised.
  int occupiedDuringEvent = -1;
  bool onBoardDuringEvent = true;
  PentominoShape::PlacedEvent.Add(&game, [&] {
    occupiedDuringEvent = game.Occupied();
    onBoardDuringEvent = game.Piece(0).IsOnBoard();
  });
  game.DropOnGhost(0, 0);
  PentominoShape::PlacedEvent.Remove(&game);
  EXPECT_EQ(occupiedDuringEvent, 2);
  // Listeners run between the marking of the cells and the piece counting as on the board: they
  // see two occupied cells, but IsOnBoard is still false.
  EXPECT_FALSE(onBoardDuringEvent);
  EXPECT_TRUE(game.Piece(0).IsOnBoard());
  EXPECT_EQ(game.Sounds().CountOf("piece_place"), 1);
}

TEST(PieceTest, TheSnapGoesToTheNearestGridPointWithHalvesToEven) {
  struct Case {
    Vector2 released;
    Vector2 lands;
  };
  // A half goes to the even neighbour: 1.5 to 2 and 0.5 to 0, then 2.5 to 2 and 1.5 to 2. Rounding
  // halves up would give 1 for 0.5 and 3 for 2.5.
  const Case cases[] = {{{1.3f, 0.7f}, {1, 1}}, {{1.5f, 0.5f}, {2, 0}}, {{2.5f, 1.5f}, {2, 2}}};
  for (const Case& c : cases) {
    Ready game;
    PentominoShape& piece = game.Piece(0);
    piece.GetTransform().SetPosition(game.GridPoint(c.released.x, c.released.y));
    // The piece is put in place without a drag, so it has to be given full size by hand; at tray
    // scale its cell markers would lie closer together.
    piece.GetTransform().SetLocalScale(Vector3(1));
    piece.PointerUpWrapper(false);
    ASSERT_TRUE(piece.IsOnBoard()) << c.released.x << "," << c.released.y;
    game.Step(30);
    Vector3 local = game.GridLocal(piece.GetTransform().Position());
    EXPECT_NEAR(local.x, c.lands.x, 1e-4);
    EXPECT_NEAR(local.y, c.lands.y, 1e-4);
    EXPECT_EQ(piece.GetTransform().LocalScale(), Vector3(1));
    EXPECT_TRUE(piece.Enabled());
  }
}

TEST(PieceTest, TheWinComesOnlyWithTheDropThatFillsTheLastCell) {
  Ready game;
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(game.Board().IsWon()) << "before piece " << i;
    game.DropOnGhost(i, i);
    game.Step(20);
  }
  EXPECT_TRUE(game.Board().IsWon());
}

TEST(PieceTest, APlacedPieceFreesItsCellsAtTheGrabAndCanGoBack) {
  Ready game;
  game.DropOnGhost(0, 0);
  game.Step(30);
  ASSERT_EQ(game.Occupied(), 2);
  game.Runner().PointerDown(game.Runner().WorldToScreen(game.Piece(0).Cells()[0]->Position()));
  game.Step();
  // The cells are freed by the grab itself, before any release, so the piece does not block its
  // own old place when it is let go there.
  EXPECT_EQ(game.Occupied(), 0);
  EXPECT_TRUE(game.Piece(0).IsDragged());
  game.Runner().PointerUp(game.Runner().WorldToScreen(game.Piece(0).Cells()[0]->Position()));
  game.Step();
  EXPECT_TRUE(game.Piece(0).IsOnBoard());
  EXPECT_EQ(game.Occupied(), 2);
}

TEST(PieceTest, ReturningHomeAlwaysRejectsEvenOverVacantCells) {
  Ready game;
  EventCount events;
  // True sends the piece home without trying for a place, and that still counts as a rejection,
  // with its event and its sound.
  game.Piece(0).PointerUpWrapper(true);
  EXPECT_EQ(events.rejected, 1);
  EXPECT_EQ(game.Sounds().CountOf("piece_reject"), 1);
  EXPECT_FALSE(game.Piece(0).IsOnBoard());
  EXPECT_EQ(game.Occupied(), 0);
}

TEST(PieceTest, AReleaseWhileFrozenIsIgnoredUnlessTheResetIsSendingPiecesHome) {
  Ready game;
  PentominoShape& piece = game.Piece(0);
  piece.SetEnabled(false);
  EventCount events;
  piece.PointerUpWrapper(false);
  EXPECT_EQ(events.rejected + events.placed, 0);
  // Disabled and not draggable together is the state the reset puts pieces in. Then the same call
  // that was ignored above goes through and sends the piece home.
  piece.IsDraggable = false;
  piece.PointerUpWrapper(false);
  EXPECT_EQ(events.rejected, 1);
}

TEST(PieceTest, TheTiltStaysWithinThreeDegreesAndLeansWithTheMotion) {
  struct Case {
    float dx;
    float sign;
  };
  for (const Case& c : {Case{-4, -1}, Case{4, 1}}) {
    Ready game;
    PentominoShape& piece = game.Piece(0);
    Vector3 start = piece.Cells()[0]->Position();
    game.Runner().PointerDown(game.Runner().WorldToScreen(start));
    game.Step();
    game.Runner().PointerMove(game.Runner().WorldToScreen(start + Vector3(c.dx, 2, 0)));
    float largest = 0, first = 0;
    Quaternion previous = piece.graphicsGroup->Rotation();
    for (int f = 0; f < 10; ++f) {
      game.Step();
      Quaternion now = piece.graphicsGroup->Rotation();
      // The turn since the last frame, not the angle from upright: the limit of three degrees is
      // checked against how far the graphics turn in one frame.
      float turn = Math::ZAngleDegrees(glm::inverse(previous) * now);
      // The direction is taken from the first frame after the move: to the left the angle is
      // negative, to the right positive.
      if (f == 0) first = Math::ZAngleDegrees(now);
      largest = std::max(largest, std::abs(turn));
      previous = now;
    }
    EXPECT_LE(largest, 3.0f + 1e-3f);
    EXPECT_GT(first * c.sign, 0) << "dx " << c.dx;
  }
}

TEST(PieceTest, WithLongFramesTheHeldPieceJumpsToItsTarget) {
  Ready game;
  // The held piece covers a share of the way of 20 times the frame time, at most 1. At 0.05 s that
  // is 20 * 0.05 = 1, so it arrives in one frame; at 1/60 s it would cover a third.
  game.Runner().SetFrameSeconds(0.05);
  PentominoShape& piece = game.Piece(0);
  Vector3 start = piece.Cells()[0]->Position();
  game.Runner().PointerDown(game.Runner().WorldToScreen(start));
  game.Step();
  Vector3 pointer = start + Vector3(1, 3, 0);
  game.Runner().PointerMove(game.Runner().WorldToScreen(pointer));
  game.Step();
  Vector3 pivot = piece.pivot->LocalPosition();
  // The finger holds the piece at its pivot, so the piece's own origin lies off the finger by the
  // pivot's local position.
  Vector2 expected = Vector2(pointer) - Vector2(pivot);
  EXPECT_NEAR(glm::distance(Vector2(piece.GetTransform().Position()), expected), 0, 2e-2);
  EXPECT_EQ(piece.GetTransform().LocalScale(), Vector3(1));
}

TEST(PieceTest, TheIdleShineWaitsWhileThePieceIsFrozen) {
  Ready game;
  PentominoShape& piece = game.Piece(0);
  piece.SetEnabled(false);
  int before = piece.flareAnimation->PlayCount();
  // Longer than the 10.1 seconds in which a free piece shines at least once, so an idle time that
  // ran on while frozen would show here.
  game.StepSeconds(12);
  EXPECT_EQ(piece.flareAnimation->PlayCount(), before);
  piece.SetEnabled(true);
  game.StepSeconds(10.1);
  EXPECT_GT(piece.flareAnimation->PlayCount(), before);
}

TEST(PieceTest, GrabbingAPieceThatIsStillFlyingHomeFreesOnlyItsOwnCells) {
  Ready game;
  game.DropOnGhost(0, 0);
  game.Step(30);
  auto placed = game.OccupiedCells();
  // Piece 1 (drawn above piece 0) is dropped onto piece 0 and rejected: with short frames it is
  // still over piece 0's cells on the next frame, when it is grabbed again.
  game.DragPieceTo(1, game.Ghost(0).GetTransform().Position(), 30, 0.002);
  ASSERT_TRUE(game.Piece(1).InTransition());
  // Makes sure the case is the intended one: piece 1 is over exactly the cells that piece 0 holds,
  // so freeing whatever lies under it would empty them.
  EXPECT_EQ(game.CellsUnder(1), placed);
  game.Runner().PointerDown(game.Runner().WorldToScreen(game.Piece(1).Cells()[0]->Position()));
  game.Step();
  ASSERT_TRUE(game.Piece(1).IsDragged());
  EXPECT_EQ(game.OccupiedCells(), placed);
  // Back to normal frames, or the 60 steps below would cover only 0.12 s and the piece would still
  // be in flight.
  game.Runner().SetFrameSeconds(1.0 / 60);
  game.Runner().PointerUp(game.Runner().WorldToScreen(game.Piece(1).Cells()[0]->Position()));
  game.Step(60);
  EXPECT_EQ(game.OccupiedCells(), placed);
  EXPECT_EQ(game.CellsUnder(0), placed);
  EXPECT_FALSE(game.Piece(1).IsOnBoard());
}

TEST(PieceTest, AfterTheWinTheBoardIgnoresFurtherDrops) {
  Ready game;
  for (int i = 0; i < 6; ++i) {
    game.DropOnGhost(i, i);
    // No frame after the sixth drop, so the win is checked right at the drop and not after part of
    // its sequence has run.
    game.Step(i == 5 ? 0 : 20);
  }
  ASSERT_TRUE(game.Board().IsWon());
  game.Step(30);  // the winning piece has landed and is enabled again
  int saves = 0;
  for (const auto& e : game.Log().Entries()) saves += e.message == "Game Saved!" ? 1 : 0;
  Vector3 grip = game.Piece(5).Cells()[0]->Position();
  game.Runner().PointerDown(game.Runner().WorldToScreen(grip));
  game.Step();
  // Let go six units lower: if the grab had worked, the piece would have left the board.
  game.Runner().PointerUp(game.Runner().WorldToScreen(grip + Vector3(0, -6, 0)));
  game.Step();
  EXPECT_FALSE(game.Piece(5).IsDragged());
  EXPECT_TRUE(game.Piece(5).IsOnBoard());
  int savesAfter = 0;
  for (const auto& e : game.Log().Entries()) savesAfter += e.message == "Game Saved!" ? 1 : 0;
  // A second save would mean that the drop was judged again and the win counted twice.
  EXPECT_EQ(savesAfter, saves);
  EXPECT_EQ(saves, 1);
}

// A quick drop lands a piece that is still growing: the cells it takes are the ones it lies on
// once it has snapped, whatever cells its markers crossed at the release.
TEST(PieceTest, AQuickDropTakesTheCellsThePieceWillLieOn) {
  GameHarness game({GameHarness::MakeLevel("bars", {{{"#", "#", "#", "#"}, {0, 0}}, {{"#", "#", "#", "#"}, {1, 0}}})});
  game.StartLevel(0);
  game.WaitForBoard();
  PentominoShape& piece = game.Piece(0);
  int accepted = 0;
  for (int step = 0; step < 40; ++step) {
    Vector3 grip = piece.Cells().front()->Position();
    // Forty aims in steps of 0.025, from 0.5 below the ghost's place to 0.475 above it. They sweep
    // a whole cell, including the points where the snap changes from one row to the next.
    Vector3 aim = game.Ghost(0).GetTransform().Position() + Vector3(0, 0.025f * static_cast<float>(step) - 0.5f, 0);
    // The pivot is added because the finger has to be where the pivot will hang, not where the
    // piece's origin should land.
    Vector2 to = game.Runner().WorldToScreen(aim + Vector3(Vector2(piece.pivot->LocalPosition()), 0));
    game.Runner().PointerDown(game.Runner().WorldToScreen(grip));
    game.Step();
    // Six frames are about a tenth of a second, too short for the piece to reach full size and
    // catch up with the finger.
    for (int f = 0; f < 6; ++f) {
      game.Runner().PointerMove(to);
      game.Step();
    }
    game.Runner().PointerUp(to);
    game.Step(40);
    accepted += piece.IsOnBoard() ? 1 : 0;
    // A refused piece must leave no cells marked, so the expected list is then empty.
    std::vector<Vector2Int> under = piece.IsOnBoard() ? game.CellsUnder(0) : std::vector<Vector2Int>{};
    EXPECT_EQ(game.OccupiedCells(), under) << "aim " << step << ": the cell map is not the cells the piece lies on";
    if (piece.IsOnBoard()) {
      // A placed piece is sent back so that the next aim again starts from the tray with an empty
      // board; a refused one has already flown home.
      UI::InGame::ResetButton::ResetLevelEvent.Raise();
      game.Step(60);
    }
  }
  // If every drop were refused, the cell check above would compare empty lists and prove nothing.
  EXPECT_GT(accepted, 0) << "no quick drop was taken";
}
