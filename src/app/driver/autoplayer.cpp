/*
 * Plays the game through the runner's pointer, one frame at a time, with no direct move on the
 * board. SolutionPairs matches pieces to ghosts by shape name, AimFor turns a ghost's place into a
 * screen point, and PlacePiece drags between the two; SolveLevel repeats this for the whole board.
 * Menu and hint buttons go through Tap. WaitForBoard comes before SolveLevel, which expects a
 * board that already takes input. Waits for the board or a scene are bounded in frames, so a stuck
 * game ends in an error message.
 */
#include "app/driver/autoplayer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "gameplay/level_map.h"
#include "gameplay/pentomino_ghost.h"
#include "gameplay/pentomino_shape.h"
#include "hints/hint_manager.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "progress/save_data.h"
#include "ui/ingame/hint_button.h"
#include "ui/menu/play_button.h"

namespace App {
using namespace Platform;
using Gameplay::LevelMap;
using Gameplay::PentominoGhost;
using Gameplay::PentominoShape;

// The search for a canvas starts at the object itself and stops at the nearest one above it. An
// object with a box but no canvas over it has no screen point either.
std::optional<Vector2> ScreenCentre(const GameObject& object) {
  auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (auto* canvas = t->GetGameObject().GetComponent<Canvas>())
      return canvas->CanvasToScreen(rect->DrawnRect().Center());
  return std::nullopt;
}

namespace {
constexpr int BoardTimeoutFrames = 60 * 20;
constexpr int SceneTimeoutFrames = 60 * 10;
constexpr int HoldFrames = 30;      // the held piece's smoothing settles well within this
constexpr int HintPauseFrames = 6;  // a player sees the ghost before pressing again

// The hit may be a child of the object, such as a label on a button, so its parents are searched
// too. A null hit is within nothing.
bool IsWithin(const GameObject* hit, const GameObject& object) {
  for (const Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
    if (&t->GetGameObject() == &object) return true;
  return false;
}

}  // namespace

// Cuts after the first space, so "Piece L" and "Ghost L" both give "L" and can be compared. A name
// without a space is its own shape.
std::string ShapeNameOf(const GameObject& object) {
  const std::string& name = object.Name();
  auto space = name.find(' ');
  return space == std::string::npos ? name : name.substr(space + 1);
}

// Gives one pair for each piece, in the order of the board's shapes. With two pieces of shape L
// and one L ghost, the first piece gets the ghost and the second gets null.
std::vector<SolutionPair> SolutionPairs(const LevelMap& board) {
  std::vector<PentominoGhost*> open(board.Ghosts().begin(), board.Ghosts().end());
  std::vector<SolutionPair> pairs;
  for (PentominoShape* piece : board.Shapes()) {
    std::string shape = ShapeNameOf(piece->GetGameObject());
    auto ghost = std::find_if(open.begin(), open.end(),
                              [&](PentominoGhost* g) { return ShapeNameOf(g->GetGameObject()) == shape; });
    pairs.push_back({piece, ghost == open.end() ? nullptr : *ghost});
    // A ghost is handed out once. Its pointer was copied into the pair above, since the erase
    // invalidates the iterator.
    if (ghost != open.end()) open.erase(ghost);
  }
  return pairs;
}

// Works the moves out from the board as it stands, without stepping the game. Pieces with no ghost
// or no cells are left out, so the list can be shorter than the tray.
std::vector<PieceMove> SolutionMoves(Backends::HeadlessRunner& runner) {
  std::vector<PieceMove> moves;
  Autoplayer player(runner);
  Gameplay::LevelMap* board = player.Board();
  if (!board) return moves;
  for (const auto& [piece, ghost] : SolutionPairs(*board)) {
    if (!ghost || piece->Cells().empty()) continue;
    moves.push_back({piece->GetGameObject().Name(), runner.WorldToScreen(piece->Cells().front()->Position()),
                     player.AimFor(*piece, ghost->GetTransform().Position())});
  }
  return moves;
}

LevelMap* Autoplayer::Board() const { return runner.GetEngine().FindObjectOfType<LevelMap>(); }

bool Autoplayer::WaitForBoard(std::string& error) {
  // The game starts in the menu and comes back to it after the last level.
  if (!Board() && runner.GetEngine().FindObjectOfType<UI::MainMenu::PlayButton>() && !PlayFromMenu(error)) return false;
  // The board is looked up afresh each frame, because a step can load a scene and put another
  // board in place.
  for (int i = 0; i < BoardTimeoutFrames; ++i) {
    LevelMap* board = Board();
    if (board && board->CanBeResetted()) return true;
    runner.Step();
  }
  error = Board() ? "the board never finished its appearance"
                  : "no board in scene \"" + runner.GetEngine().ActiveScene().Name() + "\"";
  return false;
}

bool Autoplayer::PressHints(int k, std::string& error) {
  auto* hintButton = runner.GetEngine().FindObjectOfType<UI::InGame::HintButton>();
  // Zero hints succeed even in a scene without a hint button.
  if (k > 0 && !hintButton) {
    error = "no hint button in scene \"" + runner.GetEngine().ActiveScene().Name() + "\"";
    return false;
  }
  for (int i = 0; i < k; ++i) {
    if (!Tap(hintButton->GetGameObject(), error)) return false;
    runner.Step(HintPauseFrames);
  }
  return true;
}

// With the ghost at (2, 3) and the pivot at local (0.5, -0.5), the aim is world (2.5, 2.5); the
// offset (-0.5, 0.5) then brings the root back to (2, 3).
Vector2 Autoplayer::AimFor(const PentominoShape& piece, Vector3 ghostPosition) const {
  // The held root settles at pointer + offset, the offset being minus the pivot's local position.
  Vector3 pivotLocal = piece.pivot ? piece.pivot->LocalPosition() : Vector3(0);
  return runner.WorldToScreen(ghostPosition + Vector3(pivotLocal.x, pivotLocal.y, 0));
}

// Leaves the pointer down, so the caller must release it. The whole gesture takes 43 frames: 1 for
// the press, 12 for the move and 30 for the hold. The last move step has the factor 12/12 and so
// ends exactly on the target.
void Autoplayer::PressAndHold(Vector2 from, Vector2 to) {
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
}

// Grabs the piece by its first cell, so a piece without cells cannot be placed. Both points are
// worked out before the pointer goes down, while the piece still rests.
bool Autoplayer::PlacePiece(PentominoShape& piece, Vector3 ghostPosition) {
  if (piece.Cells().empty()) return false;
  Vector2 to = AimFor(piece, ghostPosition);
  PressAndHold(runner.WorldToScreen(piece.Cells().front()->Position()), to);
  runner.PointerUp(to);
  runner.Step();
  return piece.IsOnBoard();
}

// On failure the number, name and piece count may already be filled in; hints and stars are set
// only after a win.
bool Autoplayer::SolveLevel(LevelResult& result, std::string& error) {
  LevelMap* board = Board();
  if (!board || !board->Level()) {
    error = "no level on the board";
    return false;
  }
  const auto& level = board->Level();
  result.number = level->Index() + 1;
  result.name = level->Name;
  result.pieces = static_cast<int>(board->Shapes().size());
  std::vector<SolutionPair> pairs = SolutionPairs(*board);
  for (const auto& [piece, ghost] : pairs) {
    std::string shape = ShapeNameOf(piece->GetGameObject());
    if (!ghost) {
      error = "level " + level->Name + ": no ghost for piece " + shape;
      return false;
    }
    Vector3 target = ghost->GetTransform().Position();
    bool lastPiece = piece == pairs.back().piece;
    // The last piece may not count as on the board once its drop has won the level, so a won board
    // is accepted in its place.
    if (!PlacePiece(*piece, target) && !(lastPiece && board->IsWon())) {
      error = "level " + level->Name + ": the board did not take piece " + shape;
      return false;
    }
    // Let the piece settle before the next grab, as a player would.
    if (!lastPiece) runner.Step(10);
  }
  if (!board->IsWon()) {
    error = "level " + level->Name + ": every piece placed but the board is not won";
    return false;
  }
  result.hints = Gameplay::HintManager::HintsUsed;
  // No hints give 3 stars and one gives 2; with 4 hints the difference is -1, which the clamp
  // raises to 0.
  result.stars = std::clamp(3 - result.hints, 0, 3);
  return true;
}

bool Autoplayer::Tap(GameObject& object, std::string& error) {
  auto point = ScreenCentre(object);
  if (!point) {
    error = object.Name() + " is not on an interface canvas";
    return false;
  }
  // Tested before the press, so a covered object gets no pointer event and the caller can simply
  // try again later.
  if (!IsWithin(runner.GetEngine().Pointer().HitTest(*point), object)) {
    error = "something covers " + object.Name();
    return false;
  }
  runner.PointerDown(*point);
  runner.Step();
  runner.PointerUp(*point);
  runner.Step();
  return true;
}

// The error text is meaningful only when this returns false: early taps on a covered button write
// to it even if a later one succeeds.
bool Autoplayer::PlayFromMenu(std::string& error) {
  Engine& engine = runner.GetEngine();
  const Scene* menu = &engine.ActiveScene();
  auto* play = engine.FindObjectOfType<UI::MainMenu::PlayButton>();
  if (!play) {
    error = "no play button in scene \"" + menu->Name() + "\"";
    return false;
  }
  // The blind covers the button until the scene has faded in.
  bool tapped = false;
  for (int i = 0; i < SceneTimeoutFrames && !tapped; ++i) {
    tapped = Tap(play->GetGameObject(), error);
    if (!tapped) runner.Step();
  }
  if (!tapped) {
    error = "the play button never took the pointer: " + error;
    return false;
  }
  // The change is seen by the scene object's address, not by its name.
  for (int i = 0; i < SceneTimeoutFrames && &engine.ActiveScene() == menu; ++i) runner.Step();
  if (&engine.ActiveScene() == menu) {
    error = "the play button did not lead to the game";
    return false;
  }
  return true;
}

// Comparing addresses rather than names lets a reload of the same scene count as a change. At
// least one frame is stepped before the first check.
bool Autoplayer::WaitForSceneChange(std::string& error) {
  const Scene* scene = &runner.GetEngine().ActiveScene();
  for (int i = 0; i < SceneTimeoutFrames; ++i) {
    runner.Step();
    if (&runner.GetEngine().ActiveScene() != scene) return true;
  }
  error = "the game did not move on after the win";
  return false;
}

}  // namespace App
