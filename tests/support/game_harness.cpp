/*
 * Sets up a whole game for a test: an engine on a temporary data folder, a recording sound output,
 * a headless runner and levels composed from small drawings. The levels, the selected level and
 * the save instance are static and shared by all tests in the process, so the constructor resets
 * them before it registers the game's content and the destructor clears them again. A test usually
 * writes a save, loads a scene and then drives it through the runner or an Autoplayer.
 */
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include "gameplay/extensions.h"
#include "platform/grid.h"
#include "progress/save_data.h"
#include "scenes/game_content.h"
#include "support/shipped_catalogue.h"

namespace TestSupport {
using namespace Platform;
using Gameplay::Data::Level;

namespace {
// The engine gets the folder that WriteSave writes to, so the folder has to exist before the
// engine is made.
std::unique_ptr<Engine> MakeEngine(const TempFolder& data) {
  EngineConfig config;
  config.dataDir = data.Path();
  return std::make_unique<Engine>(config);
}
}  // namespace

const Generator::ShapeCatalogue& GameHarness::Catalogue() { return ShippedCatalogue(); }

Gameplay::Data::LevelPtr GameHarness::MakeLevel(const std::string& name, const std::vector<PieceAt>& pieces) {
  std::vector<Generator::SolutionPlace> solution;
  for (const PieceAt& piece : pieces) {
    Generator::Polyomino cells = Generator::Polyomino::FromDrawing(piece.drawing);
    int index = -1;
    for (std::size_t i = 0; i < Catalogue().Shapes().size(); ++i)
      if (Catalogue().Shapes()[i].Cells == cells) index = static_cast<int>(i);
    EXPECT_GE(index, 0) << "no shape for the drawing of a piece of " << name;
    // A drawing that matches no shape has already failed the test above. Index 0 stands in for the
    // -1, so that the level can still be composed without an invalid index.
    solution.push_back({std::max(index, 0), {piece.anchor.x, piece.anchor.y}});
  }
  auto level = std::make_shared<Level>(Generator::ComposeLevel(Catalogue(), solution, name));
  level->SourcePath = name + ".json";
  return level;
}

// Each row holds two dominoes, at x 0 and 2, and so fills four columns; three rows make six
// pieces.
Gameplay::Data::LevelPtr GameHarness::DominoLevel(int rows) {
  std::vector<PieceAt> pieces;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 4; x += 2) pieces.push_back({{"##"}, {x, y}});
  return MakeLevel("dominoes", pieces);
}

Gameplay::Data::LevelPtr GameHarness::RowLevel(const std::string& name, int pieces) {
  std::vector<PieceAt> list;
  for (int i = 0; i < pieces; ++i) list.push_back({{"#"}, {i, 0}});
  return MakeLevel(name, list);
}

std::vector<Gameplay::Data::LevelPtr> GameHarness::RowLevels(int count) {
  std::vector<Gameplay::Data::LevelPtr> levels;
  for (int i = 1; i <= count; ++i) {
    std::string number = std::to_string(i);
    // Pads the number to three digits: 7 gives level_007 and 12 gives level_012. The min keeps the
    // unsigned subtraction from wrapping when the number has more than three digits.
    levels.push_back(RowLevel("level_" + std::string(3 - std::min<std::size_t>(3, number.size()), '0') + number));
  }
  return levels;
}

// Names go into the JSON as they are, so they must hold no quotes or backslashes. An index of -1
// stands for no level won.
void GameHarness::WriteSave(int currentLevelIndex, const std::vector<std::pair<std::string, int>>& stars) {
  std::string rows;
  for (const auto& [name, count] : stars)
    rows += (rows.empty() ? "" : ", ") + std::string("{\"levelName\": \"") + name +
            "\", \"stars\": " + std::to_string(count) + "}";
  data.Write("saves.json", "{\"hints\": 10, \"currentLevelIndex\": " + std::to_string(currentLevelIndex) +
                               ", \"levelStarsData\": [" + rows + "]}");
  // Drops the instance held in memory, which would otherwise hide the file just written.
  Misc::SaveData::ForgetInstance();
}

GameHarness::GameHarness(std::vector<Gameplay::Data::LevelPtr> levels) : engine(MakeEngine(data)), runner(*engine) {
  engine->SetAudio(&audio);
  Misc::SaveData::ForgetInstance();
  Level::SelectedLevel = nullptr;
  if (levels.empty())
    Level::UnloadLevels();
  else
    Level::SetLevelsForTests(std::move(levels));
  EXPECT_TRUE(Scenes::RegisterGameContent(*engine));
}

GameHarness::~GameHarness() {
  // The engine goes first, while the levels and the save that its scene objects may use are still
  // there.
  engine.reset();
  Level::UnloadLevels();
  Level::SelectedLevel = nullptr;
  Misc::SaveData::ForgetInstance();
}

void GameHarness::StartLevel(int index) {
  // Chosen before the scene loads, because the game scene takes its level from here. An index
  // outside the list throws.
  Level::SelectedLevel = Level::Levels().at(index);
  engine->LoadSceneImmediate("Game");
}

void GameHarness::WaitForBoard() {
  App::Autoplayer player(runner);
  std::string error;
  // A failed assert leaves only this function, so the calling test runs on unless it checks for
  // the failure itself.
  ASSERT_TRUE(player.WaitForBoard(error)) << error;
}

Gameplay::LevelMap& GameHarness::Board() {
  auto* board = engine->FindObjectOfType<Gameplay::LevelMap>();
  if (!board) throw std::runtime_error("no board in the active scene");
  return *board;
}

void GameHarness::DragPieceTo(int i, Vector3 world, int holdFrames, double releaseFrameSeconds) {
  Gameplay::PentominoShape& piece = Piece(i);
  Vector3 grip = piece.Cells().front()->Position();
  runner.PointerDown(runner.WorldToScreen(grip));
  runner.Step();
  Vector3 pivotLocal = piece.pivot->LocalPosition();
  // Shifts the target by the pivot's local offset, read after the grab frame. With world (2, 1)
  // and a pivot at (0, -1) the finger goes to (2, 0).
  Vector3 aim = world + Vector3(pivotLocal.x, pivotLocal.y, 0);
  Vector2 from = runner.WorldToScreen(grip), to = runner.WorldToScreen(aim);
  // Moves in twelve equal steps with a frame after each: step 6 is halfway and step 12 lands
  // exactly on the target.
  for (int f = 1; f <= 12; ++f) {
    runner.PointerMove(from + (to - from) * (static_cast<float>(f) / 12));
    runner.Step();
  }
  for (int f = 0; f < holdFrames; ++f) {
    runner.PointerMove(to);
    runner.Step();
  }
  // Set only now, so that the drag itself runs at the usual frame length and the release falls in
  // a frame of the given one. It is not set back here.
  if (releaseFrameSeconds > 0) runner.SetFrameSeconds(releaseFrameSeconds);
  runner.PointerUp(to);
  runner.Step();
}

void GameHarness::Tap(GameObject& object) {
  App::Autoplayer player(runner);
  std::string error;
  EXPECT_TRUE(player.Tap(object, error)) << error;
}

GameObject& GameHarness::Object(const std::string& name) {
  GameObject* object = engine->ActiveScene().Find(name);
  if (!object) throw std::runtime_error("no object \"" + name + "\" in the active scene");
  return *object;
}

std::vector<Vector2Int> GameHarness::OccupiedCells() {
  std::vector<Vector2Int> cells;
  for (const auto& [cell, state] : Board().MapCells)
    if (state == Gameplay::LevelMap::CellState::Occupied) cells.push_back(cell);
  return cells;
}

std::vector<Vector2Int> GameHarness::CellsUnder(int i) {
  std::vector<Vector2Int> cells;
  for (Transform* marker : Piece(i).Cells()) cells.push_back(Piece(i).BoardCellOf(*marker));
  // Sorted so that a test can compare the cells with a fixed list, whatever order the markers come
  // in.
  std::sort(cells.begin(), cells.end(), Vector2IntLess());
  return cells;
}

}  // namespace TestSupport
