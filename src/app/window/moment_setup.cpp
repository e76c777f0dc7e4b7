#include "app/window/moment_setup.h"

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

bool HoldFirstPiece(Backends::HeadlessRunner& runner, std::string& error) {
  Autoplayer player(runner);
  Gameplay::LevelMap* board = player.Board();
  if (!board || board->Shapes().empty() || board->Shapes().front()->Cells().empty()) {
    error = "no piece to hold";
    return false;
  }
  Gameplay::PentominoShape& piece = *board->Shapes().front();
  Vector3 target = board->GetTransform().Position();
  for (auto* ghost : board->Ghosts())
    if (ShapeOf(ghost->GetGameObject()) == ShapeOf(piece.GetGameObject())) target = ghost->GetTransform().Position();
  Vector3 grip = piece.Cells().front()->Position();
  Vector3 pivotLocal = piece.pivot ? piece.pivot->LocalPosition() : Vector3(0);
  // The finger where it would be to drop the piece on its place: the piece floats over it.
  Vector2 from = runner.WorldToScreen(grip), to = runner.WorldToScreen(target + Vector3(pivotLocal.x, pivotLocal.y, 0));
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
    if (!player.WaitForBoard(error) || !player.SolveLevel(result, error) || !player.WaitForSceneChange(error)) return false;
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
