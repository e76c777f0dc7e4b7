#pragma once
// The game scene under test: a fresh engine in a temp data folder with the game's content,
// a recording sound output, a log capture, and helpers to step frames and drag pieces.
#include <memory>
#include <string>
#include <vector>

#include "app/driver/autoplayer.h"
#include "gameplay/data/level.h"
#include "gameplay/level_map.h"
#include "gameplay/pentomino_ghost.h"
#include "gameplay/pentomino_shape.h"
#include "generator/level_composer.h"
#include "platform/backends/headless/headless_runner.h"
#include "platform/backends/headless/recording_audio.h"
#include "platform/draw_list.h"
#include "platform/log.h"
#include "support/platform_fixtures.h"

namespace TestSupport {

// A piece in its solution place, by its drawing (rows top to bottom, '#' a cell) and the board
// cell of its bottom-left cell.
struct PieceAt {
  std::vector<const char*> drawing;
  Platform::Vector2Int anchor;
};

class GameHarness {
 public:
  explicit GameHarness(std::vector<Gameplay::Data::LevelPtr> levels = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  static const Generator::ShapeCatalogue& Catalogue();
  static Gameplay::Data::LevelPtr MakeLevel(const std::string& name, const std::vector<PieceAt>& pieces);
  // A 4 × rows rectangle of horizontal dominoes: piece i belongs at ghost i.
  static Gameplay::Data::LevelPtr DominoLevel(int rows);
  // A row of single-cell pieces: the quickest level to win.
  static Gameplay::Data::LevelPtr RowLevel(const std::string& name, int pieces = 2);
  // Levels "level_001" … in order, each a row of two cells.
  static std::vector<Gameplay::Data::LevelPtr> RowLevels(int count);

  // Writes saves.json in the data folder and drops the loaded record, so the next access reads it.
  void WriteSave(int currentLevelIndex, const std::vector<std::pair<std::string, int>>& stars = {});

  // Selects the level at this index of the list and loads "Game".
  void StartLevel(int index);
  void Step(int frames = 1) { runner.Step(frames); }
  void StepSeconds(double seconds) { runner.StepSeconds(seconds); }
  // Steps until the appearance has ended; fails the test if it never does.
  void WaitForBoard();

  Gameplay::LevelMap& Board();
  Gameplay::PentominoShape& Piece(int i) { return *Board().Shapes().at(i); }
  Gameplay::PentominoGhost& Ghost(int i) { return *Board().Ghosts().at(i); }
  // Drags piece i so its root lands over the world point, and releases it; a release frame time
  // other than 0 makes the frames from the release on that short (to catch a piece mid-flight).
  void DragPieceTo(int i, Platform::Vector3 world, int holdFrames = 30, double releaseFrameSeconds = 0);
  // Drags piece i onto the place of ghost g (where its root belongs).
  void DropOnGhost(int i, int g) { DragPieceTo(i, Ghost(g).GetTransform().Position()); }
  // A finger's tap on the middle of an interface object: down, a frame, up, a frame.
  void Tap(Platform::GameObject& object);
  void Tap(const std::string& objectName) { Tap(Object(objectName)); }
  // The object of this name in the active scene, active or not; throws when there is none.
  Platform::GameObject& Object(const std::string& name);
  // The cells that are Occupied, in board order.
  std::vector<Platform::Vector2Int> OccupiedCells();
  // The board cells under piece i's markers right now.
  std::vector<Platform::Vector2Int> CellsUnder(int i);

  Platform::Engine& GetEngine() { return *engine; }
  Platform::Backends::HeadlessRunner& Runner() { return runner; }
  Platform::Backends::RecordingAudio& Sounds() { return audio; }
  Platform::LogCapture& Log() { return log; }
  const TempFolder& Data() const { return data; }

 private:
  TempFolder data;
  Platform::LogCapture log;
  Platform::Backends::RecordingAudio audio;
  std::unique_ptr<Platform::Engine> engine;
  Platform::Backends::HeadlessRunner runner;
};

}  // namespace TestSupport
