/*
 * Builds small levels of single-cell pieces and plays them through the interface. The constructor
 * starts the first level and waits until the board is ready, so a test can press and drag at once.
 */
#include "ui/ingame/ingame_scene.h"

namespace InGameUiTests {

Gameplay::Data::LevelPtr RowLevel(const std::string& name, int pieces) {
  std::vector<TestSupport::PieceAt> list;
  // Piece i takes cell (i, 0), so four pieces fill (0, 0) to (3, 0).
  for (int i = 0; i < pieces; ++i) list.push_back({{"#"}, {i, 0}});
  return TestSupport::GameHarness::MakeLevel(name, list);
}

namespace {
std::vector<Gameplay::Data::LevelPtr> Levels(int pieces, int count) {
  std::vector<Gameplay::Data::LevelPtr> levels;
  for (int i = 0; i < count; ++i) levels.push_back(RowLevel("row" + std::to_string(i), pieces));
  return levels;
}
}  // namespace

InGameScene::InGameScene(int pieces, int levels) : GameHarness(Levels(pieces, levels)) {
  StartLevel(0);
  WaitForBoard();
}

void InGameScene::PressHint(int times) {
  for (int i = 0; i < times; ++i) Tap("Hint Button");
}

void InGameScene::SolveLevel() {
  for (std::size_t i = 0; i < Board().Shapes().size(); ++i) {
    if (Piece(static_cast<int>(i)).IsOnBoard()) continue;
    DropOnGhost(static_cast<int>(i), static_cast<int>(i));
    // Returns on the winning drop without further steps, leaving the game at that moment.
    if (Board().IsWon()) return;
    Step(20);
  }
}

}  // namespace InGameUiTests
