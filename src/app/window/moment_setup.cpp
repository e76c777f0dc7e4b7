/*
 * Plays the game forward through an Autoplayer to the state the options ask for. The steps run in
 * a fixed order, and the first one to fail ends the set-up with false.
 */
#include "app/window/moment_setup.h"

#include "app/driver/autoplayer.h"
#include "gameplay/level_map.h"
#include "gameplay/pentomino_ghost.h"
#include "gameplay/pentomino_shape.h"

namespace App {
using namespace Platform;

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
  // With nothing more asked there is no wait for a board, so a scene without one does not hold up
  // the start.
  if (!options.showHint && !options.holdPiece && !options.winLevel) return true;
  if (!player.WaitForBoard(error)) return false;
  if (options.showHint && !player.PressHints(1, error)) return false;
  if (options.holdPiece && !HoldFirstPiece(runner, error)) return false;
  // Unlike the levels won in the loop, this one is not followed by a wait for the scene change.
  if (options.winLevel) {
    LevelResult result;
    if (!player.SolveLevel(result, error)) return false;
  }
  return true;
}

}  // namespace App
