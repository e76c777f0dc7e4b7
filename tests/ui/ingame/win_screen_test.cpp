/*
 * Runs the panel's two music actions through member pointers, each in a fresh scene and each
 * twice: first with nobody listening to DimMusicEvent, then with a listener that notes the flag it
 * is given. Both times the action must log its word exactly once.
 */
#include "ui/ingame/win_screen.h"

#include <gtest/gtest.h>

#include "ui/ingame/ingame_scene.h"

using namespace Platform;
using InGameUiTests::InGameScene;
using UI::Deprecated::WinScreen;

TEST(WinScreenTest, TheOldPanelStaysHiddenAndItsActionsLogMuteAndUnmute) {
  struct Case {
    void (WinScreen::*action)();
    const char* logged;
    bool dim;
  };
  for (const Case& c : {Case{&WinScreen::MuteMusic, "Mute", true}, Case{&WinScreen::UnmuteMusic, "Unmute", false}}) {
    SCOPED_TRACE(c.logged);
    InGameScene game;
    EXPECT_FALSE(game.Object("Old Win Panel").ActiveSelf());
    WinScreen& screen = game.Find<WinScreen>();
    // The event is static, so a listener left by another scene would spoil the first, unheard
    // call.
    ASSERT_FALSE(WinScreen::DimMusicEvent.HasListeners());

    auto loggedOnce = [&] {
      int n = 0;
      for (const LogEntry& entry : game.Log().Entries())
        n += entry.level == LogLevel::Information && entry.message == c.logged ? 1 : 0;
      return n == 1;
    };
    game.Log().Clear();
    (screen.*c.action)();
    EXPECT_TRUE(loggedOnce());

    std::vector<bool> heard;
    WinScreen::DimMusicEvent.Add(&heard, [&heard](bool dim) { heard.push_back(dim); });
    // Cleared again, so that loggedOnce counts the second call alone.
    game.Log().Clear();
    (screen.*c.action)();
    WinScreen::DimMusicEvent.Remove(&heard);
    EXPECT_EQ(heard, std::vector<bool>{c.dim});
    EXPECT_TRUE(loggedOnce());
  }
}
