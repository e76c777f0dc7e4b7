// Two placed pieces of one colour side by side stay two pieces to the eye: a dark seam runs
// between them, while the grooves between the cells of one piece stay faint.
#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "support/world_picture.h"

namespace {
using namespace Platform;
using TestSupport::WorldPicture;

// What "visible" means here: the seam stands out from the piece's face by the contrast asked of
// interface parts (3:1), over at least a twelfth of a cell (0.6 mm at 7 mm cells).
constexpr double SeamContrast = 3.0;
constexpr float SeamWidth = 1.0f / 12;
constexpr float PixelsPerCell = 127;  // a 7 mm cell on a 460 ppi phone
constexpr int Samples = 400;

// The widest run of points between a and b that stand out from the face by the contrast asked.
float DarkRun(const WorldPicture& picture, Vector2 a, Vector2 b, double face) {
  float step = glm::length(b - a) / Samples, best = 0, run = 0;
  for (int i = 0; i <= Samples; ++i) {
    double l = picture.LuminanceAt(a + (b - a) * (static_cast<float>(i) / Samples));
    run = (WorldPicture::Contrast(l, face) >= SeamContrast && l < face) ? run + step : 0;
    best = std::max(best, run);
  }
  return best;
}

Vector2 CellCentre(TestSupport::GameHarness& game, int piece, int cell) {
  return Vector2(game.Piece(piece).Cells().at(cell)->Position());
}

TEST(PieceSeam, TwoPlacedPiecesOfOneColourShowASeamBetweenThem) {
  // Two dominoes of one family, one on the other: a 2 x 2 block that must not read as one piece.
  TestSupport::GameHarness game(
      {TestSupport::GameHarness::MakeLevel("seam", {{{"##"}, {0, 0}}, {{"##"}, {0, 1}}, {{"#"}, {2, 0}}})});
  game.StartLevel(0);
  game.WaitForBoard();
  game.DropOnGhost(0, 0);
  game.DropOnGhost(1, 1);
  game.Step(60);
  ASSERT_TRUE(game.Piece(0).IsOnBoard() && game.Piece(1).IsOnBoard()) << "both dominoes placed";

  WorldPicture picture(BuildDrawList(game.GetEngine()), PixelsPerCell);
  for (int column = 0; column < 2; ++column) {
    Vector2 below = CellCentre(game, 0, column), above = CellCentre(game, 1, column);
    ASSERT_NEAR(above.y - below.y, 1.0f, 1e-4f) << "the second domino lies on the first";
    double face = picture.LuminanceAt(below);
    EXPECT_GE(DarkRun(picture, below, above, face), SeamWidth)
        << "column " << column << ": no seam of " << SeamWidth << " cell at " << SeamContrast
        << ":1 between the two pieces";
  }
  for (int piece = 0; piece < 2; ++piece) {
    Vector2 left = CellCentre(game, piece, 0), right = CellCentre(game, piece, 1);
    double face = picture.LuminanceAt(left);
    EXPECT_EQ(DarkRun(picture, left, right, face), 0.0f)
        << "piece " << piece << ": the groove between its own cells reads as a seam between pieces";
  }
}

}  // namespace
