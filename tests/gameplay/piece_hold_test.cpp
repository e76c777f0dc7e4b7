// How a held piece answers the finger: where it hangs from it, and what a release or a grab
// does while the board or a flight holds the piece.
#include <gtest/gtest.h>

#include <limits>

#include "gameplay/pentomino_shape.h"
#include "platform/grid.h"
#include "platform/particle_system.h"
#include "support/game_harness.h"

using namespace Platform;
using Gameplay::PentominoShape;
using TestSupport::GameHarness;

namespace {
constexpr float Speed = 20.0f;  // the piece's smoothing rate per second
constexpr double Frame = 1.0 / 60;

}  // namespace

TEST(PieceHoldTest, ThePivotHangsBelowThePieceByItsTrayScale) {
  struct Case {
    const char* what;
    std::vector<const char*> drawing;
    float scale;
  };
  const Case cases[] = {{"an upright three", {"#", "#", "#"}, 0.70f}, {"an L", {"#.", "#.", "##"}, 0.55f}};
  for (const Case& c : cases) {
    auto level = GameHarness::MakeLevel("one", {{c.drawing, {0, 0}}});
    level->ScaleFactor = c.scale;
    GameHarness game({level});
    game.StartLevel(0);
    game.WaitForBoard();
    PentominoShape& piece = game.Piece(0);
    // Each marker is the centre of a cell one unit wide at full size, so of c.scale in the tray.
    float left = std::numeric_limits<float>::max(), right = -left, bottom = left;
    for (Transform* marker : piece.Cells()) {
      Vector3 p = marker->Position();
      left = std::min(left, p.x - c.scale / 2);
      right = std::max(right, p.x + c.scale / 2);
      bottom = std::min(bottom, p.y - c.scale / 2);
    }
    Vector3 pivot = piece.pivot->Position();
    EXPECT_NEAR(pivot.x, (left + right) / 2, 1e-4) << c.what;
    EXPECT_NEAR(pivot.y, bottom - 0.88f * c.scale, 1e-4) << c.what;
  }
}

TEST(PieceHoldTest, AReleaseWhileThePiecesAppearEndsTheHoldAndThePieceGoesHomeWhenFree) {
  GameHarness game({GameHarness::DominoLevel(2)});
  game.StartLevel(0);
  PentominoShape* shown = nullptr;
  for (int f = 0; f < 120 && !shown; ++f) {
    game.Step();
    for (PentominoShape* piece : game.Board().Shapes())
      if (piece->GetGameObject().ActiveSelf() && !piece->Enabled() && piece->BaseScale().x > 0) shown = piece;
  }
  ASSERT_NE(shown, nullptr) << "no piece showed while the others were still appearing";
  Vector2 at = game.Runner().WorldToScreen(shown->Cells().front()->Position());
  game.Runner().PointerDown(at);
  game.Step();
  ASSERT_TRUE(shown->IsDragged());
  game.Runner().PointerMove(at + Vector2(0, 200));
  game.Step();
  game.Runner().PointerUp(at + Vector2(0, 200));
  game.Step();
  ASSERT_FALSE(shown->Enabled()) << "the appearance ended before the release";
  EXPECT_FALSE(shown->IsDragged()) << "the release was lost: the piece is still held";
  EXPECT_FALSE(shown->particles->IsPlaying());
  game.WaitForBoard();
  game.Step(60);
  EXPECT_FALSE(shown->IsDragged());
  EXPECT_NEAR(glm::distance(Vector2(shown->GetTransform().Position()), shown->BasePosition()), 0, 1e-5);
  EXPECT_EQ(shown->GetTransform().LocalScale(), shown->BaseScale());
}

TEST(PieceHoldTest, AGrabDuringTheFlightHomeTakesThePieceFromWhereItIsDrawn) {
  GameHarness game({GameHarness::DominoLevel(2)});
  game.StartLevel(0);
  game.WaitForBoard();
  PentominoShape& piece = game.Piece(0);
  Vector3 offBoard(0, 8, 0);  // above the board
  game.DragPieceTo(0, offBoard);
  game.Step(3);
  ASSERT_TRUE(piece.InTransition());
  Vector2 drawn = Vector2(piece.GetTransform().Position());
  Vector3 grip = piece.Cells().front()->Position();
  game.Runner().PointerDown(game.Runner().WorldToScreen(grip));
  game.Step();
  ASSERT_TRUE(piece.IsDragged());
  // From where it was drawn the piece takes one smoothing step toward the finger's target.
  Vector2 target = Vector2(grip) - Vector2(piece.pivot->LocalPosition());
  float f = std::min(1.0f, Speed * static_cast<float>(Frame));
  Vector2 expected = drawn + f * (target - drawn);
  EXPECT_NEAR(glm::distance(Vector2(piece.GetTransform().Position()), expected), 0, 1e-3)
      << "the piece is " << glm::distance(Vector2(piece.GetTransform().Position()), piece.BasePosition())
      << " from home after the grab";
}
