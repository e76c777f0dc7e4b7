#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/math.h"

namespace Platform {
class Engine;
class LogCapture;
class Scene;
}  // namespace Platform

namespace Gameplay {
class LevelMap;
class PentominoShape;
}  // namespace Gameplay

namespace App {

// The rules the soak bot holds the game to after every frame: the board's cell map is exactly
// the cells of the pieces lying on it, every piece is in one situation only (resting in the
// tray, held, flying, on the board), no piece stays held once the finger is up, saved stars and
// the furthest level never go back (in memory and in the file), and nothing was logged as an error.
class SoakChecks {
 public:
  SoakChecks(Platform::Engine& engine, Platform::LogCapture& log);

  // The first rule broken by the frame just stepped, described; empty when all hold.
  std::string AfterFrame();

 private:
  std::string CheckLog();
  std::string CheckBoard(const Gameplay::LevelMap& board);
  std::string CheckPiece(const Gameplay::LevelMap& board, const Gameplay::PentominoShape& piece, int index,
                         std::set<Platform::Vector2Int, Platform::Vector2IntLess>& placed);
  std::string CheckProgress();
  std::string CheckSaveFile();
  void StartScene();

  Platform::Engine& engine;
  Platform::LogCapture& log;
  // Each load makes a new scene before the old one goes, so a new address is a new scene.
  const Platform::Scene* scene = nullptr;
  // Of the board in the active scene: its cells as first seen, and the pieces that have been
  // active for a whole frame (their Start has run, so their home is known).
  std::set<Platform::Vector2Int, Platform::Vector2IntLess> boardCells;
  std::set<const Gameplay::PentominoShape*> settledIn;
  std::map<std::string, int> bestStars;
  int furthestLevel = -1;
  std::map<std::string, int> bestStarsOnDisk;
  long long furthestOnDisk = -1;
};

}  // namespace App
