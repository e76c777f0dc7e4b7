// While a held piece would fit where it is heading, the board shows the cells it would take in
// the piece's colour; nothing when it would not fit.
#include "gameplay/landing_preview.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/pentomino_shape.h"
#include "platform/sprite_renderer.h"
#include "platform/tilemap.h"
#include "support/game_harness.h"

using namespace Platform;
using Gameplay::LandingPreview;
using Gameplay::PentominoShape;
using TestSupport::GameHarness;

namespace {
// Neither source of cells promises an order, so both sides are sorted before they are compared.
std::vector<Vector2Int> Sorted(std::vector<Vector2Int> cells) {
  std::sort(cells.begin(), cells.end(), Vector2IntLess());
  return cells;
}
}  // namespace

TEST(LandingPreviewTest, TheBoardShowsWhereTheHeldPieceWouldLandInItsColour) {
  GameHarness game({GameHarness::DominoLevel(2)});
  game.StartLevel(0);
  game.WaitForBoard();
  game.DropOnGhost(0, 0);
  game.Step(30);
  auto& preview = *game.GetEngine().FindObjectOfType<LandingPreview>();
  PentominoShape& piece = game.Piece(1);
  App::Autoplayer player(game.Runner());
  // The finger takes the piece by its first cell. Measured while the piece still lies in the tray.
  Vector2 grip = game.Runner().WorldToScreen(piece.Cells().front()->Position());
  auto ghostCells = [&](int g) {
    std::vector<Vector2Int> cells;
    // Ghost markers go through the piece's own conversion to board cells, so expected and shown
    // cells share one coordinate system.
    for (Transform* marker : game.Ghost(g).Cells()) cells.push_back(piece.BoardCellOf(*marker));
    return Sorted(cells);
  };

  struct Case {
    const char* what;
    Vector2 finger;
    std::vector<Vector2Int> shows;
  };
  // The aims are worked out before the press, while the piece is at rest. Ghost 0 is already
  // filled by piece 0, so hovering there must show nothing.
  const Case cases[] = {
      {"over its own place", player.AimFor(piece, game.Ghost(1).GetTransform().Position()), ghostCells(1)},
      {"over the placed piece", player.AimFor(piece, game.Ghost(0).GetTransform().Position()), {}},
      {"above the board", game.Runner().WorldToScreen({0, 9, 0}), {}},
  };
  // One press lasts through all the cases. The second therefore also checks that the cells shown
  // in the first are cleared.
  player.PressAndHold(grip, cases[0].finger);
  for (const Case& c : cases) {
    // The pointer is held at the target for 30 frames, so the preview is read after the piece has
    // had time to follow.
    for (int f = 0; f < 30; ++f) {
      game.Runner().PointerMove(c.finger);
      game.Step();
    }
    EXPECT_EQ(Sorted(preview.Shown()), c.shows) << c.what;
    EXPECT_EQ(preview.tilemap->TileCount(), static_cast<int>(c.shows.size())) << c.what;
    for (const Vector2Int& cell : c.shows) EXPECT_TRUE(preview.tilemap->HasTile({cell.x, cell.y, 0})) << c.what;
    if (c.shows.empty()) continue;
    Color body = piece.graphics->GetColor(), shown = preview.tilemap->GetColor();
    // Alpha is set to 1 on both sides so that only the hue is compared; the preview may be
    // translucent, but the next check demands that it is visible.
    EXPECT_EQ(Color(shown.r, shown.g, shown.b, 1), Color(body.r, body.g, body.b, 1)) << "not the piece's colour";
    EXPECT_GT(shown.a, 0.0f);
  }
  game.Runner().PointerUp(cases[2].finger);
  game.Step();
  EXPECT_EQ(preview.tilemap->TileCount(), 0) << "the preview stays after the release";
}
