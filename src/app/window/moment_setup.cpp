#include "app/window/moment_setup.h"

#include <algorithm>

#include "app/driver/autoplayer.h"
#include "gameplay/level_map.h"
#include "gameplay/pentomino_ghost.h"
#include "gameplay/pentomino_shape.h"

namespace App {
using namespace Platform;

namespace {
constexpr int HoldFrames = 30;  // the held piece's smoothing settles well within this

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
    // The held root settles at the finger less the pivot's offset.
    Vector3 pivotLocal = piece->pivot ? piece->pivot->LocalPosition() : Vector3(0);
    moves.push_back({piece->GetGameObject().Name(), runner.WorldToScreen(piece->Cells().front()->Position()),
                     runner.WorldToScreen(target + Vector3(pivotLocal.x, pivotLocal.y, 0))});
  }
  return moves;
}

bool HoldFirstPiece(Backends::HeadlessRunner& runner, std::string& error) {
  auto moves = SolutionMoves(runner);
  if (moves.empty()) {
    error = "no piece to hold";
    return false;
  }
  Vector2 from = moves.front().from, to = moves.front().to;
  runner.PointerDown(from);
  runner.Step();
  constexpr int moveFrames = 12;
  for (int i = 1; i <= moveFrames; ++i) {
    runner.PointerMove(from + (to - from) * (static_cast<float>(i) / moveFrames));
    runner.Step();
  }
  for (int i = 0; i < HoldFrames; ++i) {
    runner.PointerMove(to);
    runner.Step();
  }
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
