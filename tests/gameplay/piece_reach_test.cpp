// A quick finger: a flick that ends on a piece's place, and a press just beside a small tray piece.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/pentomino_shape.h"
#include "gameplay/tray_reach.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "support/game_harness.h"

using namespace Platform;
using Gameplay::PentominoShape;
using TestSupport::GameHarness;

namespace {
struct Ready : GameHarness {
  explicit Ready(Gameplay::Data::LevelPtr level) : GameHarness({std::move(level)}) {
    StartLevel(0);
    WaitForBoard();
  }
  std::vector<Vector2Int> GhostCells(int g) {
    std::vector<Vector2Int> cells;
    for (Transform* marker : Ghost(g).Cells()) cells.push_back(Piece(0).BoardCellOf(*marker));
    std::sort(cells.begin(), cells.end(), Vector2IntLess());
    return cells;
  }
  float PixelsPerUnit() {
    Camera& camera = *Camera::Main(GetEngine());
    return camera.WorldToScreenPoint(Vector3(1, 0, 0)).x - camera.WorldToScreenPoint(Vector3(0)).x;
  }
};
}  // namespace

// The finger ends where the held piece, hanging from its pivot, lies on the ghost's place; the
// drawn piece, lagging behind, is still far from there when the finger lifts.
TEST(PieceReachTest, AFlickThatEndsOnThePlacePlacesThePiece) {
  struct Case {
    const char* what;
    int frames;  // frames the flick spans; 0: press, moves and release within one frame
    double frameSeconds;
  };
  const Case cases[] = {{"one frame", 0, 1.0 / 60}, {"80 ms", 5, 0.016}};
  for (const Case& c : cases) {
    Ready game(GameHarness::DominoLevel(2));
    game.Runner().SetFrameSeconds(c.frameSeconds);
    PentominoShape& piece = game.Piece(2);
    Vector2 from = game.Runner().WorldToScreen(piece.Cells().front()->Position());
    Vector3 pivot = piece.pivot->LocalPosition();
    Vector2 to = game.Runner().WorldToScreen(game.Ghost(2).GetTransform().Position() + Vector3(pivot.x, pivot.y, 0));
    game.Runner().PointerDown(from);
    if (c.frames > 0) game.Step();
    int moves = std::max(c.frames, 3);
    for (int f = 1; f <= moves; ++f) {
      game.Runner().PointerMove(from + (to - from) * (static_cast<float>(f) / moves));
      if (c.frames > 0 && f < moves) game.Step();
    }
    game.Runner().PointerUp(to);
    game.Step();
    EXPECT_TRUE(piece.IsOnBoard()) << c.what << ": the flick sent the piece home";
    game.Step(60);
    EXPECT_EQ(game.CellsUnder(2), game.GhostCells(2)) << c.what;
    EXPECT_EQ(game.OccupiedCells(), game.GhostCells(2)) << c.what;
  }
}

// A quick drag from the tray to a place with vacant cells below it: the drawn piece, lagging a
// row or more behind the finger, would fit there too. It lands where the finger sent it, on the
// cells the landing preview showed at the release.
TEST(PieceReachTest, AQuickDragLandsWhereTheFingerSendsItNotWhereTheDrawnPieceLags) {
  const int durations[] = {6, 12, 20};  // frames at 60 a second: 100, 200 and 333 ms
  for (int frames : durations) {
    // A bar of four over a single cell in one column, and a column of singles beside it.
    std::vector<TestSupport::PieceAt> pieces{{{"#", "#", "#", "#"}, {0, 1}}, {{"#"}, {0, 0}}};
    for (int y = 0; y < 5; ++y) pieces.push_back({{"#"}, {1, y}});
    Ready game(GameHarness::MakeLevel("column", pieces));
    PentominoShape& bar = game.Piece(0);
    Vector2 from = game.Runner().WorldToScreen(bar.Cells().front()->Position());
    Vector3 pivot = bar.pivot->LocalPosition();
    Vector2 to = game.Runner().WorldToScreen(game.Ghost(0).GetTransform().Position() + Vector3(pivot.x, pivot.y, 0));
    game.Runner().PointerDown(from);
    game.Step();
    for (int f = 1; f <= frames; ++f) {
      game.Runner().PointerMove(from + (to - from) * (static_cast<float>(f) / frames));
      game.Step();
    }
    std::vector<Vector2Int> previewed;
    ASSERT_TRUE(bar.FitsAtTarget(&previewed)) << frames << " frames: the aim does not fit";
    std::sort(previewed.begin(), previewed.end(), Vector2IntLess());
    game.Runner().PointerUp(to);
    game.Step(60);
    EXPECT_TRUE(bar.IsOnBoard()) << frames << " frames";
    EXPECT_EQ(game.CellsUnder(0), game.GhostCells(0)) << frames << " frames: the bar lies off the finger's place";
    EXPECT_EQ(game.CellsUnder(0), previewed) << frames << " frames: the bar lies off the cells the preview showed";
  }
}

TEST(PieceReachTest, APressBesideATrayPieceTakesItWithinHalfACellOrAFingertip) {
  Ready game(GameHarness::MakeLevel("one", {{{"##"}, {0, 0}}}));
  PentominoShape& piece = game.Piece(0);
  float ppu = game.PixelsPerUnit();
  float cellPixels = piece.GetTransform().LossyScale().x * ppu;
  // Headless the screen is taken for a phone's, 110 mm tall.
  float pixelsPerMm = static_cast<float>(game.GetEngine().ScreenHeight()) / 110.0f;
  float reach = std::max(cellPixels / 2, 7 * pixelsPerMm);
  Vector2 cellCentre = game.Runner().WorldToScreen(piece.Cells().front()->Position());
  struct Case {
    float offCells;  // screen pixels below the bottom edge of the piece's cells
    bool grabbed;
  };
  for (const Case& c : {Case{20, true}, Case{reach - 2, true}, Case{reach + 2, false}}) {
    Vector2 press = cellCentre - Vector2(0, cellPixels / 2 + c.offCells);
    game.Runner().PointerDown(press);
    game.Step();
    EXPECT_EQ(piece.IsDragged(), c.grabbed) << c.offCells << " px off the cells, reach " << reach;
    game.Runner().PointerUp(press);
    game.Step(60);
  }
}

TEST(PieceReachTest, APressBetweenTwoTrayPiecesTakesTheNearer) {
  Ready game(GameHarness::MakeLevel("two", {{{"#"}, {0, 0}}, {{"#"}, {1, 0}}}));
  float ppu = game.PixelsPerUnit();
  float cellPixels = game.Piece(0).GetTransform().LossyScale().x * ppu;
  // Piece 1 waits 60 px to the right of piece 0.
  Vector3 first = game.Piece(0).GetTransform().Position();
  game.Piece(1).GetTransform().SetPosition(first + Vector3((cellPixels + 60) / ppu, 0, 0));
  Vector2 rightEdge =
      game.Runner().WorldToScreen(game.Piece(0).Cells().front()->Position()) + Vector2(cellPixels / 2, 0);
  for (auto [offRight, taken] : {std::pair{20.0f, 0}, std::pair{40.0f, 1}}) {
    game.Runner().PointerDown(rightEdge + Vector2(offRight, 0));
    game.Step();
    EXPECT_TRUE(game.Piece(taken).IsDragged()) << offRight << " px right of piece 0";
    EXPECT_FALSE(game.Piece(1 - taken).IsDragged()) << offRight << " px right of piece 0";
    game.Runner().PointerUp(rightEdge + Vector2(offRight, 0));
    game.Step();
    game.Piece(taken).GetTransform().SetPosition(taken ? first + Vector3((cellPixels + 60) / ppu, 0, 0) : first);
    game.Piece(taken).GetTransform().SetLocalScale(game.Piece(taken).BaseScale());
    game.Step();
  }
}
