#include "app/window/moment_setup.h"

#include <algorithm>

#include "app/driver/autoplayer.h"
#include "gameplay/level_map.h"
#include "gameplay/pentomino_ghost.h"
#include "gameplay/pentomino_shape.h"

namespace App {
using namespace Platform;

namespace {

std::string ShapeOf(const GameObject& object) {
  auto space = object.Name().find(' ');
  return space == std::string::npos ? object.Name() : object.Name().substr(space + 1);
}
}  // namespace

std::vector<PieceMove> SolutionMoves(Backends::HeadlessRunner& runner) {
  std::vector<PieceMove> moves;
  Autoplayer player(runner);
  Gameplay::LevelMap* board = player.Board();
  if (!board) return moves;
  std::vector<Gameplay::PentominoGhost*> open(board->Ghosts().begin(), board->Ghosts().end());
  for (Gameplay::PentominoShape* piece : board->Shapes()) {
    auto ghost = std::find_if(open.begin(), open.end(),
                              [&](auto* g) { return ShapeOf(g->GetGameObject()) == ShapeOf(piece->GetGameObject()); });
    if (ghost == open.end() || piece->Cells().empty()) continue;
    Vector3 target = (*ghost)->GetTransform().Position();
    open.erase(ghost);
    moves.push_back({piece->GetGameObject().Name(), runner.WorldToScreen(piece->Cells().front()->Position()),
                     player.AimFor(*piece, target)});
  }
  return moves;
}

bool HoldFirstPiece(Backends::HeadlessRunner& runner, std::string& error) {
  auto moves = SolutionMoves(runner);
  if (moves.empty()) {
    error = "no piece to hold";
    return false;
  }
  Autoplayer(runner).PressAndHold(moves.front().from, moves.front().to);
  return true;
}

bool SetUpMoment(Backends::HeadlessRunner& runner, const DriverOptions& options, std::string& error) {
  Autoplayer player(runner);
  for (int played = 0; played < options.autoplay; ++played) {
    LevelResult result;
    if (!player.WaitForBoard(error) || !player.SolveLevel(result, error) || !player.WaitForSceneChange(error))
      return false;
  }
  if (!options.showHint && !options.holdPiece && !options.winLevel) return true;
  if (!player.WaitForBoard(error)) return false;
  if (options.showHint && !player.PressHints(1, error)) return false;
  if (options.holdPiece && !HoldFirstPiece(runner, error)) return false;
  if (options.winLevel) {
    LevelResult result;
    if (!player.SolveLevel(result, error)) return false;
  }
  return true;
}

}  // namespace App
