// The settings panel and the menu's three list screens are modal: a dim under each takes every
// pointer event, a tap on it closes the panel, and a list screen's back button covers no item.
#include <gtest/gtest.h>

#include "gameplay/pentomino_shape.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "support/game_harness.h"
#include "ui/ingame/settings_menu.h"
#include "ui/transition/modal_panel.h"

using namespace Platform;
using TestSupport::GameHarness;

namespace {
// A finger's tap at a screen point: down, a frame, up, a frame.
void TapAt(GameHarness& game, Vector2 screen) {
  game.Runner().PointerDown(screen);
  game.Step();
  game.Runner().PointerUp(screen);
  game.Step();
}

Rect ScreenRect(GameObject& object) {
  Canvas* canvas = nullptr;
  for (Transform* t = &object.GetTransform(); t && !canvas; t = t->Parent())
    canvas = t->GetGameObject().GetComponent<Canvas>();
  Rect drawn = object.GetComponent<RectTransform>()->DrawnRect();
  return {canvas->CanvasToScreen(drawn.min), canvas->CanvasToScreen(drawn.max)};
}
}  // namespace

TEST(ModalPanelsTest, TheOpenSettingsPanelLetsNoTouchThroughAndATapOnTheDimClosesIt) {
  GameHarness game({GameHarness::RowLevel("row", 3)});
  game.StartLevel(0);
  game.WaitForBoard();
  auto& menu = *game.GetEngine().FindObjectOfType<UI::InGame::SettingsMenu>();
  game.Tap("Settings Button");
  game.Step(60);  // the panel has slid into view
  ASSERT_TRUE(menu.IsOpen());
  Gameplay::PentominoShape& piece = game.Piece(0);
  Rect panel = ScreenRect(game.Object("Settings Panel"));
  Vector2 grip = game.Runner().WorldToScreen(piece.Cells().front()->Position());
  ASSERT_FALSE(panel.Contains(grip)) << "the piece lies under the panel itself";

  game.Runner().PointerDown(grip);  // on the dim, over a tray piece
  game.Step();
  EXPECT_FALSE(piece.IsDragged()) << "a piece was grabbed through the dim";
  game.Runner().PointerMove(grip + Vector2(0, 600));
  game.Step(5);
  game.Runner().PointerUp(grip + Vector2(0, 600));
  game.Step();
  EXPECT_TRUE(menu.IsOpen()) << "a drag on the dim is no tap";
  EXPECT_TRUE(game.OccupiedCells().empty());

  std::string error;
  EXPECT_FALSE(App::Autoplayer(game.Runner()).Tap(game.Object("Hint Button"), error)) << "the hint button is in reach";
  TapAt(game, grip);
  EXPECT_FALSE(menu.IsOpen()) << "a tap on the dim did not close the panel";
  game.Step(60);
  game.Runner().PointerDown(grip);
  game.Step();
  EXPECT_TRUE(piece.IsDragged()) << "once closed the tray is in reach again";
}

TEST(ModalPanelsTest, AListScreenIsOpaqueModalAndItsBackButtonCoversNoItem) {
  for (const char* name : {"Level List", "Endless List", "Recycling List"}) {
    SCOPED_TRACE(name);
    GameHarness game;
    game.GetEngine().LoadSceneImmediate("Menu");
    game.StepSeconds(0.5);  // past the fade-in
    game.Tap(std::string(name) + " Button");
    game.Step(2);
    GameObject& screen = game.Object(name);
    auto* modal = screen.GetComponent<UI::General::ModalPanel>();
    ASSERT_NE(modal, nullptr);
    ASSERT_TRUE(modal->IsOpen());
    EXPECT_EQ(screen.GetComponent<Image>()->GetColor().a, 1.0f) << "the list screen lets the map show through";

    Rect back = ScreenRect(game.Object(name).GetTransform().Find("Back Button")->GetGameObject());
    Rect view = ScreenRect(screen.GetComponentInChildren<ScrollRect>()->GetGameObject());
    EXPECT_TRUE(back.max.y <= view.min.y || back.min.y >= view.max.y) << "the back button lies over the list";

    // The map's first button lies under the screen; the dim shows in the margin beside it.
    std::string error;
    EXPECT_FALSE(App::Autoplayer(game.Runner()).Tap(game.Object("level_001"), error)) << "the map is in reach";
    Rect panel = ScreenRect(screen);
    TapAt(game, {panel.min.x / 2, (panel.min.y + panel.max.y) / 2});
    EXPECT_FALSE(modal->IsOpen()) << "a tap on the dim did not close the list";
    EXPECT_EQ(game.GetEngine().ActiveScene().Name(), "Menu");
  }
}
