// The level map opens with the next level to play in the middle of its view, clamped to the
// map's ends.
#include "ui/map/map_start_scroll.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "support/game_harness.h"
#include "ui/map/map_button.h"

using namespace Platform;
using TestSupport::GameHarness;

TEST(MapStartScrollTest, TheCurrentButtonOpensInTheMiddleClampedToTheEnds) {
  constexpr int Levels = 80;
  struct Case {
    const char* what;
    int currentLevelIndex;  // the furthest level won; the next one is Current
  };
  for (const Case& c : {Case{"the first level", -1}, Case{"a level in the middle", 40}, Case{"the last", 78}}) {
    SCOPED_TRACE(c.what);
    GameHarness game(GameHarness::RowLevels(Levels));
    game.WriteSave(c.currentLevelIndex);
    game.GetEngine().LoadSceneImmediate("Menu");
    game.Step(2);
    ScrollRect& scroll = *game.Object("Level Map").GetComponent<ScrollRect>();
    std::string name = Gameplay::Data::Level::Levels().at(c.currentLevelIndex + 1)->Name;
    Rect view = scroll.Viewport()->CanvasRect(), content = scroll.content->CanvasRect();
    Rect button = game.Object(name).GetComponent<RectTransform>()->CanvasRect();
    // Where the content would have to stand for the button to sit in the middle, and the ends.
    float centred = scroll.content->anchoredPosition.y + view.Center().y - button.Center().y;
    float expected = std::clamp(centred, 0.0f, std::max(0.0f, content.Size().y - view.Size().y));
    EXPECT_NEAR(scroll.content->anchoredPosition.y, expected, 0.5f);
    EXPECT_TRUE(view.Contains(button.Center())) << "the next level is not in view";
    if (c.currentLevelIndex == 40) EXPECT_NEAR(button.Center().y, view.Center().y, 0.5f);
  }
}
