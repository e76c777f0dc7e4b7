// Two placed pieces of one colour side by side stay two pieces to the eye: a dark seam runs
// between them, while the grooves between the cells of one piece stay faint.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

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

// Two pieces of one family side by side, so their faces are one colour: a block that must not read
// as one piece. The third piece only completes the level.
struct Pair {
  const char* what;
  std::vector<TestSupport::PieceAt> pieces;
};

class PieceSeam : public testing::TestWithParam<Pair> {};

TEST_P(PieceSeam, TwoPlacedPiecesOfOneColourShowASeamBetweenThem) {
  const Pair& pair = GetParam();
  TestSupport::GameHarness game({TestSupport::GameHarness::MakeLevel("seam", pair.pieces)});
  game.StartLevel(0);
  game.WaitForBoard();
  game.DropOnGhost(0, 0);
  game.DropOnGhost(1, 1);
  game.Step(60);
  ASSERT_TRUE(game.Piece(0).IsOnBoard() && game.Piece(1).IsOnBoard()) << "both pieces placed";

  WorldPicture picture(BuildDrawList(game.GetEngine()), PixelsPerCell);
  int cells = static_cast<int>(game.Piece(0).Cells().size());
  for (int cell = 0; cell < cells; ++cell) {
    Vector2 mine = CellCentre(game, 0, cell), theirs = CellCentre(game, 1, cell);
    ASSERT_NEAR(glm::length(theirs - mine), 1.0f, 1e-4f) << "the two pieces lie side by side";
    double face = picture.LuminanceAt(mine);
    EXPECT_GE(DarkRun(picture, mine, theirs, face), SeamWidth)
        << "cell " << cell << ": no seam of " << SeamWidth << " cell at " << SeamContrast
        << ":1 between the two pieces";
  }
  for (int piece = 0; piece < 2; ++piece)
    for (int cell = 1; cell < cells; ++cell) {
      Vector2 a = CellCentre(game, piece, cell - 1), b = CellCentre(game, piece, cell);
      double face = picture.LuminanceAt(a);
      EXPECT_EQ(DarkRun(picture, a, b, face), 0.0f)
          << "piece " << piece << ": the groove between its own cells reads as a seam between pieces";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceSeam,
    testing::Values(Pair{"one on the other", {{{"##"}, {0, 0}}, {{"##"}, {0, 1}}, {{"#"}, {2, 0}}}},
                    Pair{"side by side", {{{"#", "#"}, {0, 0}}, {{"#", "#"}, {1, 0}}, {{"#"}, {2, 0}}}},
                    Pair{"single cells", {{{"#"}, {0, 0}}, {{"#"}, {1, 0}}, {{"#"}, {2, 0}}}}),
    [](const testing::TestParamInfo<Pair>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace
