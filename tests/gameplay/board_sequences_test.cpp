/*
 * Plays whole levels through the harness and checks the board's timed sequences: the appearance,
 * the reset, the win and the music. Timing is judged from the game times stamped on recorded
 * sounds and on events caught by Stamps, so no real clock is involved. Levels come from Row, whose
 * pieces are placed by dropping piece i on ghost i. A test that moves pieces first waits for the
 * board, because the appearance hides them at the start. Tolerances follow the frame length, which
 * the win test shortens to measure more finely.
 */
#include <gtest/gtest.h>

#include <set>

#include "gameplay/pentomino_shape.h"
#include "platform/animator.h"
#include "support/game_harness.h"
#include "ui/ingame/reset_button.h"

using namespace Platform;
using Gameplay::LevelMap;
using Gameplay::PentominoShape;
using TestSupport::GameHarness;

namespace {
// Piece i is a single cell at (i, 0), so Row("five", 5) fills x = 0 to 4 and leaves no cell shared
// between pieces.
Gameplay::Data::LevelPtr Row(const std::string& name, int pieces) {
  std::vector<TestSupport::PieceAt> list;
  for (int i = 0; i < pieces; ++i) list.push_back({{"#"}, {i, 0}});
  return GameHarness::MakeLevel(name, list);
}

// Counts raises of a parameterless event, stamped with the game time.
struct Stamps {
  // Both members are references: the event and the engine must outlive this object. In the win
  // test it is declared after the game, so it is destroyed first.
  Event<>& event;
  const Engine& engine;
  std::vector<double> times;
  // The object's address is the key of the subscription and is captured by the handler, so a
  // Stamps must stay where it was built. The handler says this->engine because a bare engine would
  // name the constructor's parameter, which it does not capture.
  Stamps(Event<>& e, const Engine& engine) : event(e), engine(engine) {
    event.Add(this, [this] { times.push_back(this->engine.GetTime().TimeSinceStart()); });
  }
  // The events are static and outlive each round of a test. Without this removal, the next raise
  // would call into a destroyed object.
  ~Stamps() { event.Remove(this); }
};

void Reset() { UI::InGame::ResetButton::ResetLevelEvent.Raise(); }
}  // namespace

TEST(BoardSequencesTest, TheAppearanceShowsEveryPieceOnceAndLoopsOneOutline) {
  GameHarness game({Row("five", 5)});
  game.StartLevel(0);
  game.Step();  // first frame: the pieces are hidden
  for (auto* piece : game.Board().Shapes()) EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
  game.Sounds().Clear();
  game.WaitForBoard();
  EXPECT_EQ(game.Sounds().CountOf("piece_pop"), 5);
  auto pops = game.Sounds().PlaysOf("piece_pop");
  // The window is one frame each side of 0.25 + 1/60, so the first pop may come from 0.25 to about
  // 0.283 seconds.
  EXPECT_NEAR(pops[0].gameTime, 0.25 + 1.0 / 60, 1.0 / 60 + 1e-9);
  for (std::size_t i = 1; i < pops.size(); ++i) {
    double gap = pops[i].gameTime - pops[i - 1].gameTime;
    // A pop can only happen on a frame, so a wait may run over by up to 1/60 second: gaps from
    // 0.05 to about 0.117 pass.
    EXPECT_GE(gap, 0.05 - 1e-9);
    EXPECT_LE(gap, 0.1 + 1.0 / 60 + 1e-9);
  }
  int looping = 0;
  for (auto* piece : game.Board().Shapes()) {
    EXPECT_TRUE(piece->GetGameObject().ActiveSelf());
    EXPECT_TRUE(piece->Enabled());
    looping += piece->shapeAnimator->GetBool(PentominoShape::LoopOutlineHash) ? 1 : 0;
  }
  EXPECT_EQ(looping, 1);
}

TEST(BoardSequencesTest, WhileTimeStandsStillNothingHidesAndResetsAreRefused) {
  GameHarness game({Row("two", 2)});
  // Time is stopped before the level starts, so the appearance cannot begin. The pieces stay
  // visible for all 30 frames and go hidden on the first frame after time runs again.
  game.GetEngine().GetTime().SetTimeScale(0);
  game.StartLevel(0);
  game.Step(30);
  for (auto* piece : game.Board().Shapes()) EXPECT_TRUE(piece->GetGameObject().ActiveSelf());
  EXPECT_FALSE(game.Board().CanBeResetted());
  game.GetEngine().GetTime().SetTimeScale(1);
  game.Step();
  for (auto* piece : game.Board().Shapes()) EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
  game.WaitForBoard();
}

TEST(BoardSequencesTest, AResetSendsPlacedPiecesHomeInOrderAndRefusesASecondRequest) {
  GameHarness game({Row("five", 5)});
  game.StartLevel(0);
  game.WaitForBoard();
  // Pieces 1 and 4 stay in the tray, which is why exactly three reject sounds are expected later.
  // The 20 frames after each drop let the piece settle before the next drag.
  for (int i : {3, 0, 2}) {
    game.DropOnGhost(i, i);
    game.Step(20);
  }
  // Piece 1 was never placed, so the reset must leave it exactly here.
  Vector2 trayHome1 = game.Piece(1).BasePosition();
  game.Sounds().Clear();
  Reset();
  EXPECT_FALSE(game.Board().CanBeResetted());
  Reset();  // refused: the sequence carries on unchanged
  game.StepSeconds(1);
  auto rejects = game.Sounds().PlaysOf("piece_reject");
  ASSERT_EQ(rejects.size(), 3u);
  for (std::size_t i = 1; i < rejects.size(); ++i) {
    double gap = rejects[i].gameTime - rejects[i - 1].gameTime;
    EXPECT_GE(gap, 0.05 - 1e-9);
    EXPECT_LE(gap, 0.1 + 1.0 / 60 + 1e-9);
  }
  EXPECT_TRUE(game.OccupiedCells().empty());
  for (auto* piece : game.Board().Shapes()) EXPECT_FALSE(piece->IsOnBoard());
  EXPECT_EQ(Vector2(game.Piece(1).GetTransform().Position()), trayHome1);
  EXPECT_TRUE(game.Board().CanBeResetted());
}

TEST(BoardSequencesTest, AResetWhileAPieceIsStillSettlingLeavesEveryCellVacant) {
  GameHarness game({Row("three", 3)});
  game.StartLevel(0);
  game.WaitForBoard();
  game.DropOnGhost(0, 0);
  game.Step(20);
  // The piece is let go 0.3 to the right of its ghost and 0.2 above it, so it still has a way to
  // glide. The assertion after it matters: with the piece already at rest, the test would not
  // reach the case it is about.
  game.DragPieceTo(1, game.Ghost(1).GetTransform().Position() + Vector3(0.3f, 0.2f, 0), 30, 0.002);
  ASSERT_TRUE(game.Piece(1).InTransition());
  Reset();
  // Returns to 60 frames a second before the full second in which the pieces go home.
  game.Runner().SetFrameSeconds(1.0 / 60);
  game.StepSeconds(1);
  EXPECT_TRUE(game.OccupiedCells().empty());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(game.Piece(i).IsOnBoard());
    EXPECT_EQ(Vector2(game.Piece(i).GetTransform().Position()), game.Piece(i).BasePosition());
  }
}

TEST(BoardSequencesTest, TheWinRipplesThenShowsStarsExitsAndLoadsTheNextLevelOnTime) {
  // The ripple takes 0.35 seconds whatever the count: steps of 0.07 for 5 pieces and 0.05 for 7.
  // Two counts tell a shared duration from a fixed step.
  for (int pieces : {5, 7}) {
    GameHarness game({Row("first", pieces), Row("second", 2)});
    game.StartLevel(0);
    game.WaitForBoard();
    // Stops one short, so that the last piece can be dropped under the fine frame length and the
    // moment of the win is known closely.
    for (int i = 0; i + 1 < pieces; ++i) {
      game.DropOnGhost(i, i);
      game.Step(20);
    }
    game.Runner().SetFrameSeconds(0.001);
    // Subscribed only after the earlier drops, so the counts below cover just the last piece and
    // the win.
    Stamps stars(LevelMap::ShowWinStarsEvent, game.GetEngine());
    Stamps blinks(PentominoShape::OutlineBlinkEvent, game.GetEngine());
    game.Sounds().Clear();
    game.DragPieceTo(pieces - 1, game.Ghost(pieces - 1).GetTransform().Position(), 600);
    double won = game.GetEngine().GetTime().TimeSinceStart();
    ASSERT_TRUE(game.Board().IsWon());
    Reset();  // ignored from the win on
    EXPECT_FALSE(game.Board().CanBeResetted());
    // Kept only to compare addresses. It must not be dereferenced once the next level has loaded.
    Scene* first = &game.GetEngine().ActiveScene();
    double loaded = -1;
    // 4000 frames of 0.001 seconds give 4 seconds, enough for the load expected at 3.15; loaded
    // stays -1 if it never comes.
    for (int f = 0; f < 4000 && loaded < 0; ++f) {
      game.Step();
      if (&game.GetEngine().ActiveScene() != first) loaded = game.GetEngine().GetTime().TimeSinceStart();
    }
    ASSERT_EQ(blinks.times.size(), static_cast<std::size_t>(pieces));
    double interval = 0.35 / pieces;
    EXPECT_NEAR(blinks.times[1] - blinks.times[0], interval, 0.0011);
    ASSERT_EQ(stars.times.size(), 1u);
    // The tolerance grows with the piece count because each step of the ripple can overrun by part
    // of a frame: 0.010 seconds for 5 pieces, 0.014 for 7.
    EXPECT_NEAR(stars.times[0] - won, 0.35, 0.002 * pieces);
    auto exit = game.Sounds().LastPlayOf("board_exit");
    ASSERT_TRUE(exit);
    EXPECT_NEAR(exit->gameTime - won, 2.15, 0.003 * pieces);
    EXPECT_FLOAT_EQ(exit->volume * exit->volumeScale, 0.32f);
    EXPECT_NEAR(loaded - won, 3.15, 0.004 * pieces);
    EXPECT_EQ(game.Board().Level()->Name, "second");
  }
}

TEST(BoardSequencesTest, TheLastLevelsWinIsSavedAndPlaysOnWithoutANextLevel) {
  GameHarness game({Row("only", 2)});
  game.StartLevel(0);
  game.WaitForBoard();
  game.DropOnGhost(0, 0);
  game.Step(20);
  game.DropOnGhost(1, 1);
  // Runs past the 3.15 seconds at which a following level would have loaded.
  game.StepSeconds(3.5);
  EXPECT_EQ(game.GetEngine().ActiveScene().Name(), game.GetEngine().HasScene("Menu") ? "Menu" : "Game");
  EXPECT_TRUE(game.Log().Contains(LogLevel::Information, "Game Saved!"));
}

TEST(BoardSequencesTest, TheMusicStartsWithTheSceneAndPlaysOnThroughTheNextLevelsLoad) {
  GameHarness game({Row("first", 2), Row("second", 2)});
  game.StartLevel(0);
  game.WaitForBoard();
  ASSERT_EQ(game.Sounds().CountOf("music_loop"), 1);
  auto music = game.Sounds().LastPlayOf("music_loop");
  EXPECT_TRUE(music->loop);
  EXPECT_EQ(music->group, "Music");
  game.DropOnGhost(0, 0);
  game.Step(20);
  game.DropOnGhost(1, 1);
  // Long enough for the win and the load of the second level, which the next assertion confirms
  // before the music is judged.
  game.StepSeconds(4);
  ASSERT_EQ(game.Board().Level()->Name, "second");
  EXPECT_EQ(game.Sounds().CountOf("music_loop"), 1);  // not restarted by the reload
  // The count of plays rules out a restart, and this count rules out music that stopped with the
  // old scene.
  EXPECT_EQ(game.Sounds().PlayingCountOf("music_loop"), 1);
}
