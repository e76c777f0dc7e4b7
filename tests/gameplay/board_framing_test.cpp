// The game's view on a phone: every shipped level at 390 x 844 points shows the whole board under
// the top bar with cells a finger can aim at, and the whole tray under the board.
#include "gameplay/board_framing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/driver/autoplayer.h"
#include "gameplay/view_framing.h"
#include "platform/camera.h"
#include "platform/tilemap.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/game_harness.h"

namespace {
using namespace Platform;
using TestSupport::GameHarness;

// 390 x 844 points is the screen of a phone of 1170 x 2532 pixels at 460 ppi: 3 pixels a point.
constexpr int PhoneWidth = 390, PhoneHeight = 844;
constexpr double MillimetresPerPoint = 25.4 * 3 / 460;
constexpr double LeastCellMillimetres = 7;
// Boards of ten columns (made before boards had to fit a phone) cannot hold 7 mm cells in 390
// points; they are to take nearly the whole width instead.
constexpr int WidestAtSevenMillimetres = static_cast<int>(PhoneWidth * MillimetresPerPoint / LeastCellMillimetres);
constexpr double WideBoardShareOfWidth = 0.95;

struct ScreenBox {
  Vector2 min, max;
};

ScreenBox ToScreen(const Camera& camera, Vector2 low, Vector2 high) {
  Vector3 a = camera.WorldToScreenPoint(Vector3(low, 0)), b = camera.WorldToScreenPoint(Vector3(high, 0));
  return {Vector2(std::min(a.x, b.x), std::min(a.y, b.y)), Vector2(std::max(a.x, b.x), std::max(a.y, b.y))};
}

// The lowest screen edge of the top bar's controls and labels.
float TopBarBottom(GameHarness& game) {
  auto& canvas = *game.Object("Interface").GetComponent<Canvas>();
  float bottom = static_cast<float>(game.GetEngine().ScreenHeight());
  for (const char* name : {"Settings Button", "Menu Button", "Level Caption", "Level Number", "Star Shelf",
                           "Hint Button", "Reset Button", "Undo Button"}) {
    Rect box = game.Object(name).GetComponent<RectTransform>()->DrawnRect();
    bottom = std::min(bottom, canvas.CanvasToScreen(box.min).y);
  }
  return bottom;
}

TEST(BoardFraming, EveryShippedLevelFitsAPhoneWithCellsOfSevenMillimetres) {
  GameHarness game;
  game.GetEngine().SetScreenSize(PhoneWidth, PhoneHeight);
  const auto& levels = Gameplay::Data::Level::Levels();
  ASSERT_EQ(levels.size(), 400u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i]->Name);
    game.StartLevel(static_cast<int>(i));
    game.Step();
    Camera& camera = *Camera::Main(game.GetEngine());
    Tilemap& map = *game.Board().Map;
    BoundsInt cells = map.CellBounds();
    Vector2 low = Vector2(map.CellCenterWorld(cells.position)) - Vector2(0.5f);
    Vector2 high = Vector2(map.CellCenterWorld(cells.Max() - Vector3Int(1, 1, 1))) + Vector2(0.5f);
    ScreenBox board = ToScreen(camera, low, high);
    double cellPoints = (board.max.x - board.min.x) / cells.size.x;
    if (cells.size.x <= WidestAtSevenMillimetres)
      EXPECT_GE(cellPoints * MillimetresPerPoint, LeastCellMillimetres) << cells.size.x << " columns";
    else
      EXPECT_GE(board.max.x - board.min.x, WideBoardShareOfWidth * PhoneWidth) << cells.size.x << " columns";
    EXPECT_GE(board.min.x, 0);
    EXPECT_LE(board.max.x, PhoneWidth);
    EXPECT_LE(board.max.y, TopBarBottom(game)) << "the board runs under the top bar";
    for (Gameplay::PentominoShape* piece : game.Board().Shapes()) {
      Bounds b = piece->ShapeBounds();
      ScreenBox box = ToScreen(camera, Vector2(b.min), Vector2(b.max));
      EXPECT_TRUE(box.min.x >= 0 && box.max.x <= PhoneWidth && box.min.y >= 0) << piece->GetGameObject().Name();
      EXPECT_LE(box.max.y, board.min.y) << piece->GetGameObject().Name() << " waits over the board";
    }
  }
}

// A level whose tray is drawn closer and smaller on the phone still plays through the real
// pointer: every drag lands on its place, and a piece sent home returns to the tray.
TEST(BoardFraming, ALevelWithAFittedTrayPlaysThroughTheFinger) {
  GameHarness game;
  game.GetEngine().SetScreenSize(PhoneWidth, PhoneHeight);
  const auto& levels = Gameplay::Data::Level::Levels();
  game.StartLevel(static_cast<int>(levels.size()) - 1);
  game.WaitForBoard();
  const auto* framing = game.GetEngine().FindObjectOfType<Gameplay::BoardFraming>();
  ASSERT_TRUE(framing);
  ASSERT_LT(framing->Current().trayFactor, 1.0f) << "the last level's tray is wider than the phone's view";
  Vector3 home = game.Piece(0).GetTransform().Position();
  game.DragPieceTo(0, home + Vector3(0, 30, 0));
  game.Step(60);
  EXPECT_NEAR(glm::length(game.Piece(0).GetTransform().Position() - home), 0, 1e-3f)
      << "a drop off the board goes home";
  App::Autoplayer player(game.Runner());
  App::LevelResult result;
  std::string error;
  EXPECT_TRUE(player.SolveLevel(result, error)) << error;
  EXPECT_TRUE(game.Board().IsWon());
}

// The framing's own rules, on round numbers: a view of 10 x 20 units at zoom 1 with the top
// quarter under the top bar.
TEST(ViewFraming, ZoomsUpToItsLimitThenFitsTheBoardThenTheTray) {
  Gameplay::FramingRules rules;
  rules.maxZoom = 1.25f;
  rules.margin = 0.1f;
  rules.trayGap = 0.5f;
  rules.smallestTrayFactor = 0.75f;
  auto scene = [](float boardWidth, float boardHeight, float trayHalfWidth, float trayDepth) {
    Gameplay::FramingScene s;
    s.viewHalf = {5, 10};
    s.freeTopFraction = 0.75f;  // the free screen is 15 of the 20 units at zoom 1
    s.boardHalfWidth = boardWidth / 2;
    s.boardTop = 3 + boardHeight / 2;
    s.boardBottom = 3 - boardHeight / 2;
    s.trayTop = -3;
    s.trayHalfWidth = trayHalfWidth;
    s.trayDepth = trayDepth;
    return s;
  };
  struct Case {
    const char* what;
    Gameplay::FramingScene scene;
    float zoom, trayFactor, trayLift;
  };
  // At 1.25 the view is 8 x 16 units, 12 free: a 4 x 4 board (top 5) and a tray 3 deep (bottom -6)
  // need 11 + 0.2 of margins.
  // A board of 9 columns needs 4.6 half units: 5 / 4.6 = 1.087.
  // A tray 4.5 units each side at 1.25 (half view 4, 3.9 inside the margins): 3.9 / 4.5.
  // A tray 6 deep under a 4 x 4 board at 1.25: 5 - (-9) = 14 > 11.8 of room: the tray comes up 2.2.
  // One 8 deep: 16 > 11.8: it comes up 3.5 (to 0.5 under the board) and shrinks the last 0.7 of its
  // 8: 1 - 0.7 / 8.
  const Case cases[] = {
      {"small board, small tray", scene(4, 4, 3, 3), 1.25f, 1, 0},   {"wide board", scene(9, 4, 3, 3), 5 / 4.6f, 1, 0},
      {"wide tray", scene(4, 4, 4.5f, 3), 1.25f, 3.9f / 4.5f, 0},    {"deep tray", scene(4, 4, 3, 6), 1.25f, 1, 2.2f},
      {"deeper tray", scene(4, 4, 3, 8), 1.25f, 1 - 0.7f / 8, 3.5f},
  };
  for (const Case& c : cases) {
    Gameplay::Framing f = Gameplay::FrameView(c.scene, rules);
    EXPECT_NEAR(f.zoom, c.zoom, 1e-4f) << c.what;
    EXPECT_NEAR(f.trayFactor, c.trayFactor, 1e-4f) << c.what;
    EXPECT_NEAR(f.trayLift, c.trayLift, 1e-4f) << c.what;
    // The camera stays where it stood (0) whenever the content fits around it.
    float half = c.scene.viewHalf.y / f.zoom;
    float freeTop = f.cameraY - half + 2 * half * c.scene.freeTopFraction;
    EXPECT_LE(c.scene.boardTop + rules.margin, freeTop + 1e-4f) << c.what;
    EXPECT_GE(c.scene.trayTop + f.trayLift - c.scene.trayDepth * f.trayFactor - rules.margin, f.cameraY - half - 1e-4f)
        << c.what;
  }
}

}  // namespace
