/*
 * Runs the soak bot on the game and tries the checks it relies on. Witness counts game events to
 * show that the bot's play is varied, and a planted error shows that a run stops where it should.
 * The SoakChecks tests start from a ready board, damage one thing directly, without going through
 * play, and look for the matching words in what the check returns.
 */
#include "app/driver/soak_bot.h"

#include <gtest/gtest.h>

#include "hints/hint_manager.h"
#include "platform/log.h"
#include "platform/random.h"
#include "progress/preferences.h"
#include "progress/save_data.h"
#include "support/game_harness.h"
#include "ui/ingame/reset_button.h"

using namespace Platform;
using Gameplay::PentominoShape;
using TestSupport::GameHarness;

namespace {
// Counts what the bot made happen, through the game's own events.
struct Witness {
  // Music and sound switches share the mutes counter.
  int grabs = 0, placed = 0, rejected = 0, hints = 0, resets = 0, mutes = 0;
  Witness() {
    PentominoShape::GrabbedEvent.Add(this, [this] { ++grabs; });
    PentominoShape::PlacedEvent.Add(this, [this] { ++placed; });
    PentominoShape::PlacementRejectedEvent.Add(this, [this] { ++rejected; });
    Gameplay::HintManager::HintShownEvent.Add(this, [this] { ++hints; });
    UI::InGame::ResetButton::ResetLevelEvent.Add(this, [this] { ++resets; });
    Misc::Preferences::MuteMusicEvent().Add(this, [this] { ++mutes; });
    Misc::Preferences::MuteSoundEvent().Add(this, [this] { ++mutes; });
  }
  // The handlers capture this and the events outlive the object, so a handler left behind would
  // write to a dead Witness.
  ~Witness() {
    PentominoShape::GrabbedEvent.Remove(this);
    PentominoShape::PlacedEvent.Remove(this);
    PentominoShape::PlacementRejectedEvent.Remove(this);
    Gameplay::HintManager::HintShownEvent.Remove(this);
    UI::InGame::ResetButton::ResetLevelEvent.Remove(this);
    Misc::Preferences::MuteMusicEvent().Remove(this);
    Misc::Preferences::MuteSoundEvent().Remove(this);
  }
};

struct InMenu : GameHarness {
  InMenu() { GetEngine().LoadSceneImmediate("Menu"); }
};

// A board that is ready to play, watched by the checks.
struct Watched : GameHarness {
  // The checks are built after the harness they refer to but before the first level starts, so
  // they exist for the whole life of the board.
  Watched() : GameHarness(RowLevels(2)), checks(GetEngine(), Log()) {
    StartLevel(0);
    WaitForBoard();
    Step();
  }
  // Returns the description of a problem, or an empty string when all is well.
  std::string Check() { return checks.AfterFrame(); }
  App::SoakChecks checks;
};
}  // namespace

TEST(SoakBotTest, PlaysTheShippedLevelsClumsilyAndWinsEachOne) {
  // The game's own random source too: the pieces and levels it deals steer what the bot does.
  Random::InitState(3);
  InMenu game;
  // Declared after the game, so it unsubscribes before the harness is torn down.
  Witness seen;
  App::SoakBot bot(game.Runner(), game.Log(), 3);
  App::SoakResult result = bot.Run(8);
  EXPECT_EQ(result.violations, 0) << result.violation;
  EXPECT_EQ(result.levels, 8);
  // For eight levels the bound is 1520 frames, so a run that skipped the wins' waiting time would
  // fail.
  EXPECT_GT(result.frames, 8 * 190) << "a win alone takes over three seconds of frames";
  EXPECT_GE(Misc::SaveData::Instance().CurrentLevelIndex(), 0);
  // Clumsy: more grabs than pieces placed, drops that missed, hints, resets and switches.
  EXPECT_GT(seen.grabs, seen.placed);
  // More than one missed drop per level on average.
  EXPECT_GT(seen.rejected, 8);
  EXPECT_GT(seen.hints, 0);
  EXPECT_GT(seen.resets, 0);
  EXPECT_GT(seen.mutes, 0);
}

// The error fires as soon as the first piece is placed, so the run of three ends inside level 1
// with no level won and that one violation.
TEST(SoakBotTest, StopsAtTheFirstErrorLoggedAndSaysWhere) {
  InMenu game;
  struct Planted {
    Planted() {
      PentominoShape::PlacedEvent.Add(this, [] { Log::Error("planted fault"); });
    }
    // Without this the planted error would go on firing in later tests.
    ~Planted() { PentominoShape::PlacedEvent.Remove(this); }
  } planted;
  App::SoakBot bot(game.Runner(), game.Log(), 3);
  App::SoakResult result = bot.Run(3);
  EXPECT_EQ(result.violations, 1);
  EXPECT_EQ(result.levels, 0);
  EXPECT_NE(result.violation.find("planted fault"), std::string::npos) << result.violation;
  EXPECT_NE(result.violation.find("level 1"), std::string::npos) << result.violation;
}

TEST(SoakChecksTest, AHealthyBoardPasses) {
  Watched game;
  EXPECT_EQ(game.Check(), "");
  // A correct drop must pass as well, which guards against checks that complain about ordinary
  // play.
  game.DropOnGhost(0, 0);
  game.Step(30);
  EXPECT_EQ(game.Check(), "");
}

TEST(SoakChecksTest, AnOccupiedCellWithNoPieceOnItIsCaught) {
  Watched game;
  // Marks a cell as occupied while the pieces are all still off the board, so one occupied cell
  // stands against a cover of 0.
  game.Board().MapCells.begin()->second = Gameplay::LevelMap::CellState::Occupied;
  EXPECT_NE(game.Check().find("occupied cells but the pieces on the board cover 0"), std::string::npos);
}

TEST(SoakChecksTest, APlacedPieceOverAVacantCellIsCaught) {
  Watched game;
  game.DropOnGhost(0, 0);
  game.Step(30);
  // The cell is taken from under piece 0, so the contradiction lies beneath a piece that is really
  // placed.
  game.Board().MapCells[game.CellsUnder(0).front()] = Gameplay::LevelMap::CellState::Vacant;
  std::string problem = game.Check();
  EXPECT_NE(problem.find("over the vacant cell"), std::string::npos) << problem;
}

TEST(SoakChecksTest, AnErrorInTheLogIsCaught) {
  Watched game;
  Log::Error("something broke");
  EXPECT_NE(game.Check().find("something broke"), std::string::npos);
  // The first check uses the error up; otherwise one fault would be reported again on every later
  // frame.
  EXPECT_EQ(game.Check(), "") << "an error is reported once";
}

TEST(SoakChecksTest, StarsThatGoDownAreCaught) {
  Watched game;
  Misc::SaveData::Instance().SaveLevelProgress(*Gameplay::Data::Level::Levels()[0], 0);
  // This check sees the saved stars before Reset clears them, so the next one has a higher count
  // to compare with.
  EXPECT_EQ(game.Check(), "");
  Misc::SaveData::Instance().Reset();
  std::string problem = game.Check();
  EXPECT_NE(problem.find("dropped"), std::string::npos) << problem;
}

// The save file is rewritten while the game runs, and the loss has to be found once the next level
// starts. The first save gave level_001 three stars and the new file grants one, hence "from 3 to
// 1".
TEST(SoakChecksTest, AFileWithFewerStarsIsCaughtAtTheNextScene) {
  Watched game;
  Misc::SaveData::Instance().SaveLevelProgress(*Gameplay::Data::Level::Levels()[0], 0);
  game.StartLevel(0);
  EXPECT_EQ(game.Check(), "");
  game.Data().Write(
      "saves.json",
      R"({"hints": 10, "currentLevelIndex": 0, "levelStarsData": [{"levelName": "level_001", "stars": 1}]})");
  game.StartLevel(1);
  std::string problem = game.Check();
  EXPECT_NE(problem.find("the stars of level_001 went down from 3 to 1"), std::string::npos) << problem;
}

TEST(SoakChecksTest, APieceHeldWithNoFingerDownIsCaught) {
  Watched game;
  EXPECT_EQ(game.Check(), "");
  // The press goes straight to the piece and not through the runner's pointer, so the piece is
  // held while no finger is down.
  PointerEventData press;
  press.position = game.Runner().WorldToScreen(game.Piece(0).Cells()[0]->Position());
  game.Piece(0).OnPointerDown(press);
  std::string problem = game.Check();
  EXPECT_NE(problem.find("is still held after the finger was lifted"), std::string::npos) << problem;
}

TEST(SoakChecksTest, APieceRestingAwayFromItsTrayPlaceIsCaught) {
  Watched game;
  EXPECT_EQ(game.Check(), "");
  Transform& piece = game.Piece(1).GetTransform();
  // Shifts the piece by half a unit without a drag, so nothing in play explains its new place. The
  // passing check before it shows that the piece was at rest where it belongs.
  piece.SetPosition(piece.Position() + Vector3(0.5f, 0, 0));
  std::string problem = game.Check();
  EXPECT_NE(problem.find("rests in the tray away from its place"), std::string::npos) << problem;
}
