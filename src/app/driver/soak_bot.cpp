/*
 * Plays levels as a careless player would, with seeded random input, and stops at the first thing
 * found wrong. Run plays the levels one by one through PlayLevel: wait for the board, make some
 * clumsy moves, solve what is left, then keep pressing through the win. A frame observer runs the
 * checks after each frame and throws SoakViolation, as the bot's own time limits do, and Run turns
 * that into the result. The text in doing has to be set before each action, because the report
 * quotes it.
 */
#include "app/driver/soak_bot.h"

#include <cstdlib>
#include <set>
#include <stdexcept>

#include "app/driver/driver_options.h"
#include "gameplay/level_map.h"
#include "gameplay/pentomino_ghost.h"
#include "gameplay/pentomino_shape.h"
#include "platform/engine.h"
#include "platform/grid.h"
#include "platform/log.h"

namespace App {
using namespace Platform;
using Gameplay::LevelMap;
using Gameplay::PentominoGhost;
using Gameplay::PentominoShape;

namespace {
// Limits are counted in frames at 60 to the second: 30 seconds for a board, 12 for a scene change
// and 4 for pieces to settle.
constexpr int BoardTimeoutFrames = 60 * 30;
constexpr int SceneTimeoutFrames = 60 * 12;
constexpr int StillTimeoutFrames = 60 * 4;
constexpr long long LevelFrameLimit = 60LL * 60 * 10;  // ten minutes on one level is a hang
constexpr int SolveRounds = 8;

using CellSet = std::set<Vector2Int, Vector2IntLess>;

// The reader only converts positions to board cells, so one piece can serve for the markers of
// others. As a set, the result does not depend on marker order.
CellSet CellsUnder(const PentominoShape& reader, const std::vector<Transform*>& markers) {
  CellSet cells;
  for (const Transform* marker : markers) cells.insert(reader.BoardCellOf(*marker));
  return cells;
}
}  // namespace

SoakBot::SoakBot(Backends::HeadlessRunner& runner, LogCapture& log, unsigned seed)
    : runner(runner), random(seed), hand(runner, random), player(runner), checks(runner.GetEngine(), log) {
  // Hand and player step this same runner, so their frames are counted and checked too. The throw
  // passes up through whatever was stepping and ends in Run.
  runner.SetFrameObserver([this] {
    ++frames;
    if (std::string problem = checks.AfterFrame(); !problem.empty()) throw SoakViolation(problem);
  });
}

// The observer holds this, so it must not outlive the bot.
SoakBot::~SoakBot() { runner.SetFrameObserver(nullptr); }

SoakResult SoakBot::Run(int levels) {
  SoakResult result;
  // Called only once something has failed, so it reads the board, frame and action of that moment.
  // Without a board that has a level it names the scene instead.
  auto where = [&] {
    LevelMap* board = Board();
    std::string level = board && board->Level()
                            ? "level " + std::to_string(board->Level()->Index() + 1) + " (" + board->Level()->Name + ")"
                            : "scene \"" + runner.GetEngine().ActiveScene().Name() + "\"";
    return "frame " + std::to_string(frames) + ", " + level + ", while " + doing + ": ";
  };
  try {
    // What the start-up logged counts too.
    if (std::string problem = checks.AfterFrame(); !problem.empty()) throw SoakViolation(problem);
    // A level is counted after PlayLevel returns, so a failure in the third level reports 2.
    for (; result.levels < levels; ++result.levels) PlayLevel();
  } catch (const SoakViolation& violation) {
    result.violations = 1;
    result.violation = where() + violation.what();
  } catch (const std::exception& thrown) {
    result.violations = 1;
    result.violation = where() + "the game threw " + thrown.what();
  }
  result.frames = frames;
  return result;
}

LevelMap* SoakBot::Board() const { return runner.GetEngine().FindObjectOfType<LevelMap>(); }

void SoakBot::PlayLevel() {
  long long start = frames;
  bool visitedMenu = false;
  for (;;) {
    // Tested once per round, so a round already under way can run past the limit before it is
    // noticed.
    if (frames - start > LevelFrameLimit)
      throw SoakViolation("the level was not won after " + std::to_string(frames - start) + " frames");
    WaitForBoard();
    int moves = hand.Between(2, 8);
    bool left = false;
    for (int i = 0; i < moves && !left; ++i) {
      // At most one menu visit per level, at 6% a move. It ends the clumsy moves, and the next
      // round waits for a board again.
      if (!visitedMenu && hand.Chance(0.06)) {
        VisitMenu();
        visitedMenu = left = true;
      } else {
        ClumsyMove();
      }
      // The board is looked up afresh after each move, as a move can change the scene. A clumsy
      // move may also win by luck.
      if (Board() && Board()->IsWon()) return DuringWin();
    }
    if (left) continue;
    Solve();
    if (Board() && Board()->IsWon()) return DuringWin();
  }
}

void SoakBot::WaitForBoard() {
  doing = "waiting for the board";
  long long start = frames;
  // Counts the frames really stepped, not the turns of this loop, because a press or a flick can
  // take several.
  while (frames - start < BoardTimeoutFrames) {
    if (runner.GetEngine().ActiveScene().Name() == "Menu") {
      LeaveMenu();
      doing = "waiting for the board";
      continue;
    }
    LevelMap* board = Board();
    if (board && board->CanBeResetted() && !board->IsWon()) return;
    // A clumsy hand does not wait for the pieces to appear.
    if (board && !board->IsWon() && hand.Chance(0.03)) {
      doing = "pressing during the appearance";
      int pick = hand.Between(0, 2);
      if (pick == 0) TapNamed("Hint Button");
      if (pick == 1) TapNamed("Reset Button");
      if (pick == 2) FlickPiece();
      doing = "waiting for the board";
      continue;
    }
    hand.Step();
  }
  throw SoakViolation("the board never became playable");
}

void SoakBot::ClumsyMove() {
  // One roll from 0 to 99 picks the move: 25% wrong drop, 13% flick, 15% pick up, 8% reset, 11%
  // hint, 8% settings, 10% right place, 10% only looking.
  int pick = hand.Between(0, 99);
  if (pick < 25) return WrongDrop();
  if (pick < 38) return FlickPiece();
  if (pick < 53) return PickUpPlaced();
  if (pick < 61) return ResetLevel();
  if (pick < 72) return PressHintMaybe(1.0);
  if (pick < 80) return VisitSettings();
  if (pick < 90) {
    // One piece where it belongs, so a level is seen half done as well.
    doing = "placing a piece where it belongs";
    LevelMap* board = Board();
    if (!board) return;
    for (const auto& [piece, ghost] : SolutionPairs(*board))
      if (ghost && !piece->IsOnBoard() && !piece->InTransition()) {
        player.PlacePiece(*piece, ghost->GetTransform().Position());
        return;
      }
    return;
  }
  doing = "looking at the board";
  hand.Step(hand.Between(1, 400));
}

// Picks at random among the active pieces that are on the board, or off it, as asked. Pieces in
// flight are left out, and null means none qualifies.
PentominoShape* SoakBot::AnyPiece(bool onBoard) {
  LevelMap* board = Board();
  if (!board) return nullptr;
  std::vector<PentominoShape*> found;
  for (PentominoShape* piece : board->Shapes())
    if (piece->GetGameObject().ActiveInHierarchy() && piece->IsOnBoard() == onBoard && !piece->InTransition())
      found.push_back(piece);
  if (found.empty()) return nullptr;
  return found[hand.Between(0, static_cast<int>(found.size()) - 1)];
}

void SoakBot::WrongDrop() {
  PentominoShape* piece = AnyPiece(false);
  LevelMap* board = Board();
  if (!piece || !board || piece->Cells().empty()) return;
  doing = "dropping " + piece->GetGameObject().Name() + " in a wrong place";
  const auto& cells = piece->Cells();
  Vector2 from = hand.WorldToScreen(cells[hand.Between(0, static_cast<int>(cells.size()) - 1)]->Position());
  Vector2 to = hand.AnyPoint();
  // A roll of 2 keeps the random point chosen above, and so does 0 when the board has no grid or
  // cells.
  int pick = hand.Between(0, 2);
  if (pick == 0 && board->grid && !board->MapCells.empty()) {
    // Somewhere on the board, a little off the cell.
    auto it = board->MapCells.begin();
    // The map has no random access, so the iterator walks to the chosen cell. With 10 cells it
    // advances 0 to 9 steps.
    std::advance(it, hand.Between(0, static_cast<int>(board->MapCells.size()) - 1));
    Vector3 centre = board->grid->GetCellCenterWorld(Vector3Int(it->first, 0));
    to = hand.WorldToScreen(centre + Vector3(hand.Between(-0.7f, 0.7f), hand.Between(-0.7f, 0.7f), 0));
  } else if (pick == 1) {
    // Next to its own place.
    for (const auto& [p, ghost] : SolutionPairs(*board))
      if (p == piece && ghost) {
        // Both offsets can come out 0, and then the piece is aimed exactly at its place.
        Vector3 miss(static_cast<float>(hand.Between(-1, 1)), static_cast<float>(hand.Between(-1, 1)), 0);
        to = player.AimFor(*piece, ghost->GetTransform().Position() + miss);
      }
  }
  hand.Drag(from, to, hand.Between(1, 20), hand.Between(0, 30));
  // Often the next grab comes while this piece is still flying.
  if (hand.Chance(0.5)) hand.Step(hand.Between(1, 30));
}

void SoakBot::FlickPiece() {
  // Three times in ten it tries a placed piece first, and falls back to a loose one if none is
  // placed.
  PentominoShape* piece = AnyPiece(hand.Chance(0.3));
  if (!piece) piece = AnyPiece(false);
  if (!piece || piece->Cells().empty()) return;
  doing = "flicking " + piece->GetGameObject().Name();
  Vector2 from = hand.WorldToScreen(piece->Cells().front()->Position());
  Vector2 to =
      hand.Chance(0.5) ? hand.AnyPoint() : from + Vector2(hand.Between(-40.0f, 40.0f), hand.Between(-40.0f, 40.0f));
  hand.Flick(from, to);
}

void SoakBot::PickUpPlaced() {
  PentominoShape* piece = AnyPiece(true);
  if (!piece) return WrongDrop();
  doing = "picking up the placed " + piece->GetGameObject().Name();
  Vector2 from = hand.WorldToScreen(piece->Cells().front()->Position());
  // Read before the drag moves the piece, so that it can be aimed back at where it lay.
  Vector3 at = piece->GetTransform().Position();
  int pick = hand.Between(0, 2);
  // Back on the same place, somewhere else, or off the board.
  Vector2 to = pick == 0   ? player.AimFor(*piece, at)
               : pick == 1 ? player.AimFor(*piece, at + Vector3(hand.Between(-3, 3), hand.Between(-3, 3), 0))
                           : hand.AnyPoint();
  hand.Drag(from, to, hand.Between(2, 16), hand.Between(0, 40));
}

void SoakBot::ResetLevel() {
  doing = "resetting the level";
  TapNamed("Reset Button");
  // Hints and grabs while the pieces fly home.
  doing = "pressing during the reset";
  PressHintMaybe(0.6);
  if (hand.Chance(0.4)) FlickPiece();
  hand.Step(hand.Between(0, 40));
}

void SoakBot::VisitSettings() {
  doing = "opening the settings";
  if (!TapNamed("Settings Button")) return;
  hand.Step(hand.Between(1, 40));
  // One to four actions per visit. The music toggle has two of the six rolls, the others one each.
  for (int i = hand.Between(1, 4); i > 0; --i) {
    doing = "in the settings";
    int pick = hand.Between(0, 5);
    if (pick <= 1) TapNamed("Music Toggle");
    if (pick == 2) TapNamed("Sound Toggle");
    if (pick == 3) {
      auto languages = runner.GetEngine().ActiveScene().Find("Language Buttons");
      if (languages && languages->GetTransform().ChildCount() > 0)
        hand.Tap(languages->GetTransform()
                     .GetChild(hand.Between(0, languages->GetTransform().ChildCount() - 1))
                     ->GetGameObject());
    }
    // This and the hint press aim at the game while the settings should be open, to try input that
    // the panel may cover.
    if (pick == 4) WrongDrop();
    if (pick == 5) PressHintMaybe(1.0);
    hand.Step(hand.Between(0, 20));
  }
  doing = "closing the settings";
  TapNamed("Close Button");
  hand.Step(hand.Between(1, 40));
}

void SoakBot::VisitMenu() {
  doing = "going to the menu";
  // A scene change is recognised by the active scene being another object, so the old address is
  // kept before the tap.
  const Scene* before = &runner.GetEngine().ActiveScene();
  if (!TapNamed("Menu Button")) return;
  for (int i = 0; i < SceneTimeoutFrames && &runner.GetEngine().ActiveScene() == before; ++i) hand.Step();
  // Covered by the settings panel, for one: the game goes on.
  if (runner.GetEngine().ActiveScene().Name() != "Menu") return;
  LeaveMenu();
}

void SoakBot::PressHintMaybe(double chance) {
  if (!hand.Chance(chance)) return;
  // The earlier text is put back after the tap. If the tap throws, the report still names the hint
  // button, with the earlier action in brackets.
  std::string was = doing;
  doing = "pressing the hint button" + (was.empty() ? "" : " (" + was + ")");
  TapNamed("Hint Button");
  doing = was;
}

// False when the object is missing or hidden, or when the hand could not tap it. Most callers
// ignore this and carry on.
bool SoakBot::TapNamed(const std::string& name) {
  GameObject* object = runner.GetEngine().ActiveScene().Find(name);
  if (!object || !object->ActiveInHierarchy()) return false;
  return hand.Tap(*object);
}

// Returns as soon as no piece is flying or held, or when the board is gone. Callers must look the
// board up again afterwards.
void SoakBot::WaitForStill() {
  for (int i = 0; i < StillTimeoutFrames; ++i) {
    LevelMap* board = Board();
    if (!board) return;
    bool moving = false;
    for (PentominoShape* piece : board->Shapes()) moving = moving || piece->InTransition() || piece->IsDragged();
    if (!moving) return;
    hand.Step();
  }
  throw SoakViolation("a piece was still flying or held " + std::to_string(StillTimeoutFrames) +
                      " frames after the last release");
}

// Pieces of a shape fill any ghost of that shape: first the ones lying wrong go home, then the
// open places are filled.
void SoakBot::Solve() {
  std::string missed;
  // Each round reads the board anew, so a piece that missed or was moved by a hint gets another
  // try.
  for (int round = 0; round < SolveRounds; ++round) {
    doing = "solving the level";
    WaitForStill();
    LevelMap* board = Board();
    if (!board || board->IsWon()) return;
    if (board->Shapes().empty()) throw SoakViolation("the board has no pieces");
    const PentominoShape& reader = *board->Shapes().front();
    std::vector<PentominoGhost*> open;
    std::vector<PentominoShape*> free;
    // Pieces already matched to a ghost, so that one piece cannot fill two ghosts of the same
    // shape.
    std::set<PentominoShape*> fitting;
    for (PentominoGhost* ghost : board->Ghosts()) {
      CellSet place = CellsUnder(reader, ghost->Cells());
      PentominoShape* filler = nullptr;
      // The first placed piece of the same shape that covers exactly the ghost's cells is its
      // filler. Twins may therefore lie in each other's places.
      for (PentominoShape* piece : board->Shapes())
        if (!filler && piece->IsOnBoard() && !fitting.count(piece) &&
            ShapeNameOf(piece->GetGameObject()) == ShapeNameOf(ghost->GetGameObject()) &&
            CellsUnder(reader, piece->Cells()) == place)
          filler = piece;
      if (filler)
        fitting.insert(filler);
      else
        open.push_back(ghost);
    }
    for (PentominoShape* piece : board->Shapes()) {
      if (fitting.count(piece)) continue;
      // Wrong pieces are dragged to their base position first, since they may cover cells that an
      // open ghost needs.
      if (piece->IsOnBoard()) {
        doing = "taking " + piece->GetGameObject().Name() + " off a wrong place";
        hand.Drag(hand.WorldToScreen(piece->Cells().front()->Position()),
                  player.AimFor(*piece, Vector3(piece->BasePosition(), 0)), hand.Between(4, 12), 20);
      }
      free.push_back(piece);
    }
    // Pieces just sent home may still be flying, and they have to settle before they are placed.
    WaitForStill();
    for (PentominoGhost* ghost : open) {
      auto piece = std::find_if(free.begin(), free.end(), [&](PentominoShape* p) {
        return ShapeNameOf(p->GetGameObject()) == ShapeNameOf(ghost->GetGameObject());
      });
      if (piece == free.end()) throw SoakViolation("no piece left for the ghost " + ghost->GetGameObject().Name());
      doing = "placing " + (*piece)->GetGameObject().Name() + " where it belongs";
      PressHintMaybe(0.1);
      // A miss is only noted here. The piece leaves the free list either way, and the next round
      // finds its ghost still open.
      if (!player.PlacePiece(**piece, ghost->GetTransform().Position()))
        missed = (*piece)->GetGameObject().Name() + " for " + ghost->GetGameObject().Name();
      free.erase(piece);
      // The ghosts and pieces listed above belong to this board, so they must not be used once it
      // is replaced. A win also ends the work early.
      if (Board() != board || board->IsWon()) return;
      hand.Step(hand.Between(0, 12));
    }
  }
  throw SoakViolation("the level could not be solved in " + std::to_string(SolveRounds) +
                      " rounds; the last piece the board did not take: " + missed);
}

void SoakBot::DuringWin() {
  doing = "watching the win";
  // Kept before the presses below, because those can take frames in which the scene already
  // changes.
  const Scene* before = &runner.GetEngine().ActiveScene();
  PressHintMaybe(0.5);
  if (hand.Chance(0.3)) TapNamed("Reset Button");
  if (hand.Chance(0.3)) FlickPiece();
  doing = "watching the win";
  for (int i = 0; i < SceneTimeoutFrames && &runner.GetEngine().ActiveScene() == before; ++i) {
    // About one hint press per hundred frames while waiting.
    if (hand.Chance(0.01)) PressHintMaybe(1.0);
    hand.Step();
  }
  if (&runner.GetEngine().ActiveScene() == before) throw SoakViolation("the game did not move on after the win");
}

int RunSoak(Backends::HeadlessRunner& runner, LogCapture& log, const DriverOptions& options, std::ostream& out,
            std::ostream& err) {
  // Seed 1 is used when none is given, so plain runs draw the same random sequence.
  SoakBot bot(runner, log, options.seed.value_or(1));
  SoakResult result = bot.Run(options.soak);
  // The summary is printed whether or not the run failed; the details and exit code 1 come only
  // with a violation.
  out << "soak levels=" << result.levels << " frames=" << result.frames << " violations=" << result.violations << "\n";
  if (result.violations == 0) return 0;
  err << "soak: " << result.violation << "\n";
  return 1;
}

std::filesystem::path MakeSoakDataFolder() {
  // mkdtemp overwrites the six X's in this string, so it needs a writable buffer, and the string
  // then holds the new folder's path. The caller has to remove the folder.
  std::string pattern = (std::filesystem::temp_directory_path() / "tessel-soak-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder for the soak in /tmp");
  return pattern;
}

}  // namespace App
