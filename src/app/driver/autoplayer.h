#pragma once
#include <string>
#include <vector>

#include "platform/backends/headless/headless_runner.h"

namespace Platform {
class GameObject;
}

namespace Gameplay {
class LevelMap;
class PentominoGhost;
class PentominoShape;
}  // namespace Gameplay

namespace App {

// A tray piece and the ghost of its shape that it fills in the level's solution (null when no
// ghost of that shape is left). Template names are "Piece <shape>" and "Ghost <shape>".
struct SolutionPair {
  Gameplay::PentominoShape* piece;
  Gameplay::PentominoGhost* ghost;
};
std::vector<SolutionPair> SolutionPairs(const Gameplay::LevelMap& board);
std::string ShapeNameOf(const Platform::GameObject& object);

// Where a player's finger goes down on a piece and where it lets go so the piece lands on its
// place, in the engine's screen pixels (bottom-left origin).
struct PieceMove {
  std::string piece;
  Platform::Vector2 from{0};
  Platform::Vector2 to{0};
};
std::vector<PieceMove> SolutionMoves(Platform::Backends::HeadlessRunner& runner);

struct LevelResult {
  int number = 0;  // counted from 1
  std::string name;
  int pieces = 0;
  int hints = 0;
  int stars = 0;
};

// The screen pixel at the centre of an interface object's drawn box; none without a box.
std::optional<Platform::Vector2> ScreenCentre(const Platform::GameObject& object);

// Plays the game like a patient player: real pointer drags of each tray piece onto the place of
// a ghost of its shape, frame by frame at the runner's rate.
class Autoplayer {
 public:
  explicit Autoplayer(Platform::Backends::HeadlessRunner& runner) : runner(runner) {}

  // Steps until the board of the active scene accepts input; from the menu, through its play button.
  bool WaitForBoard(std::string& error);
  // Taps the game's hint button k times, as a finger would.
  bool PressHints(int k, std::string& error);
  // A finger's tap on the middle of an interface object; false when something else lies over it.
  bool Tap(Platform::GameObject& object, std::string& error);
  // Drags every piece to its solution place; the last drop wins the level.
  bool SolveLevel(LevelResult& result, std::string& error);
  // Steps until the game scene has been loaded again (the next level) or another scene runs.
  bool WaitForSceneChange(std::string& error);
  // Drags one piece onto the place of the ghost; false when the board did not take it.
  bool PlacePiece(Gameplay::PentominoShape& piece, Platform::Vector3 ghostPosition);
  // The screen point to hold a grabbed piece at so that it settles on the ghost's place.
  Platform::Vector2 AimFor(const Gameplay::PentominoShape& piece, Platform::Vector3 ghostPosition) const;
  // A finger pressed at from, moved to to and held still there until the piece has settled.
  void PressAndHold(Platform::Vector2 from, Platform::Vector2 to);

  // In the menu: waits until the play button takes the pointer, taps it, and steps until the
  // game scene's board is there.
  bool PlayFromMenu(std::string& error);

  Gameplay::LevelMap* Board() const;

 private:
  Platform::Backends::HeadlessRunner& runner;
};

}  // namespace App
