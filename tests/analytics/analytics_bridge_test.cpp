/*
 * Plays small levels in the game harness with a recording SDK plugged into the engine, then checks
 * what the analytics bridge asked of it. The recorder shares its journal with the test, so a test
 * can set the journal's flags before the first scene starts and read the calls afterwards. The
 * cases cover level events, switching the bridge off, starting the SDK, stopping time while the
 * SDK covers the game, and running with no SDK.
 */
#include "analytics/analytics_bridge.h"

#include <gtest/gtest.h>

#include "analytics/recording_analytics_sdk.h"
#include "progress/save_data.h"
#include "support/game_harness.h"

using namespace Platform;
using Gameplay::Data::Level;
using Misc::AnalyticsBridge;
using TestSupport::AnalyticsJournal;
using TestSupport::GameHarness;

namespace {
// Two pieces of one cell each, which is why PlayToTheWin needs two drops.
Gameplay::Data::LevelPtr Pair(const std::string& name) {
  return GameHarness::MakeLevel(name, {{{"#"}, {0, 0}}, {{"#"}, {1, 0}}});
}

struct BridgeGame : GameHarness {
  // Shared with the recorder that the engine owns, so the calls stay readable even after the
  // engine lets the recorder go.
  std::shared_ptr<AnalyticsJournal> sdk = std::make_shared<AnalyticsJournal>();

  BridgeGame() : GameHarness({Pair("first"), Pair("second"), Pair("third"), Pair("fourth")}) {
    // This has to happen before a test loads its first scene, because the bridge initialises the
    // SDK when it starts.
    GetEngine().SetAnalytics(std::make_unique<TestSupport::RecordingAnalyticsSdk>(sdk));
  }

  // Records wins up to this index as earlier sessions would have, with no scene listening.
  void WinBefore(int furthest) {
    // With -1 the loop does not run and nothing is saved; with 2 it saves levels 0, 1 and 2.
    for (int i = 0; i <= furthest; ++i) Misc::SaveData::Instance().SaveLevelProgress(*Level::Levels()[i], 0);
  }

  AnalyticsBridge& Bridge() {
    // The bridge outlives level changes, so it is looked for in the kept scene. Throwing makes a
    // missing bridge fail the test instead of dereferencing null.
    auto* bridge = GetEngine().KeptScene().FindObjectOfType<AnalyticsBridge>();
    if (!bridge) throw std::runtime_error("no analytics bridge in the scene");
    return *bridge;
  }

  void PlayToTheWin() {
    // Piece i goes onto ghost i, and the extra frames run before a test reads the outcome.
    for (int i = 0; i < 2; ++i) DropOnGhost(i, i);
    Step(5);
  }
};

struct LevelCase {
  const char* name;
  int furthestBefore;  // -1: nothing won yet
  int played;
  // The exact journal entries expected, in order; an empty list means the win must report nothing.
  std::vector<std::string> events;
};

class LevelEvents : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelEvents, OnlyANewFurthestLevelIsReported) {
  const LevelCase& c = GetParam();
  BridgeGame game;
  game.WinBefore(c.furthestBefore);
  game.StartLevel(c.played);
  game.WaitForBoard();
  game.PlayToTheWin();
  // A replay must not lower progress: with 2 won before and level 0 played, the index stays 2.
  EXPECT_EQ(Misc::SaveData::Instance().CurrentLevelIndex(), std::max(c.furthestBefore, c.played));
  EXPECT_EQ(game.sdk->Events(AnalyticsBridge::LevelAchievedEventName), c.events);
}

// The reported number is the played index plus 2, the one-based number of the level after the one
// won: index 0 gives 2. Jumping from 0 to 2 gives a single event with 4, not one for each level
// passed over.
INSTANTIATE_TEST_SUITE_P(
    Wins, LevelEvents,
    ::testing::Values(LevelCase{"FirstWin", -1, 0, {"fb_mobile_level_achieved fb_level=2"}},
                      LevelCase{"NextLevel", 0, 1, {"fb_mobile_level_achieved fb_level=3"}},
                      LevelCase{"LevelsSkippedAhead", 0, 2, {"fb_mobile_level_achieved fb_level=4"}},
                      LevelCase{"ReplayOfTheFurthest", 1, 1, {}}, LevelCase{"ReplayOfAnEarlierLevel", 2, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DisabledCase {
  const char* name;
  void (*disable)(AnalyticsBridge&, bool);
};

class WhileDisabled : public ::testing::TestWithParam<DisabledCase> {};

// A win made while the bridge is off is dropped, not queued. After it is enabled again the journal
// holds just the event of the second win, fb_level=3, with no late fb_level=2.
TEST_P(WhileDisabled, NoEventIsSentAndItResumesWhenEnabled) {
  BridgeGame game;
  game.StartLevel(0);
  game.WaitForBoard();
  // The reference is used again after the win and before the next level loads, so the bridge must
  // not be replaced in between.
  AnalyticsBridge& bridge = game.Bridge();  // the one bridge of the run
  GetParam().disable(bridge, true);
  game.PlayToTheWin();
  EXPECT_TRUE(game.sdk->Events(AnalyticsBridge::LevelAchievedEventName).empty());

  GetParam().disable(bridge, false);
  game.StartLevel(1);
  game.WaitForBoard();
  game.PlayToTheWin();
  EXPECT_EQ(game.sdk->Events(AnalyticsBridge::LevelAchievedEventName),
            std::vector<std::string>{"fb_mobile_level_achieved fb_level=3"});
}

// The bridge can be silenced through its own enabled flag or through its object's active flag;
// both lambdas negate the argument because true means off.
INSTANTIATE_TEST_SUITE_P(
    Bridge, WhileDisabled,
    ::testing::Values(
        DisabledCase{"ComponentDisabled", [](AnalyticsBridge& b, bool off) { b.SetBehaviourEnabled(!off); }},
        DisabledCase{"ObjectInactive", [](AnalyticsBridge& b, bool off) { b.GetGameObject().SetActive(!off); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct StartCase {
  const char* name;
  bool alreadyInitialized;
  bool initSucceeds;
  std::vector<std::string> calls;
  bool failureLogged;
};

class Starting : public ::testing::TestWithParam<StartCase> {};

TEST_P(Starting, InitialisesOnlyWhenNeededAndActivatesOnSuccess) {
  const StartCase& c = GetParam();
  BridgeGame game;
  // The recorder reads these flags when the bridge starts, so they are set before the level loads.
  game.sdk->initialized = c.alreadyInitialized;
  game.sdk->initSucceeds = c.initSucceeds;
  game.StartLevel(0);
  game.Step();
  // The whole list is compared, so a repeated init or activation fails as well as a missing one.
  EXPECT_EQ(game.sdk->calls, c.calls);
  EXPECT_EQ(game.Log().Contains(LogLevel::Error, "Failed to initialize the analytics SDK"), c.failureLogged);
}

// In FailingToStart the recorder still runs the completion callback, so the bridge has to ask
// whether the SDK is initialised before it activates the app.
INSTANTIATE_TEST_SUITE_P(Sdk, Starting,
                         ::testing::Values(StartCase{"Fresh", false, true, {"init", "activate"}, false},
                                           StartCase{"FailingToStart", false, false, {"init"}, true},
                                           StartCase{"AlreadyStarted", true, true, {"activate"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four scene loads yield one init and one activation. Coming back from the background adds an
// activation but no second init.
TEST(AnalyticsBridgeTest, TheAppIsActivatedAtTheStartAndOnReturnFromTheBackgroundNotPerScene) {
  BridgeGame game;
  game.GetEngine().LoadSceneImmediate("Menu");
  game.StartLevel(0);
  game.StartLevel(1);
  game.GetEngine().LoadSceneImmediate("Menu");
  EXPECT_EQ(game.sdk->calls, (std::vector<std::string>{"init", "activate"}));
  game.GetEngine().SetApplicationPaused(true);
  game.GetEngine().SetApplicationPaused(false);
  game.StartLevel(2);
  EXPECT_EQ(game.sdk->calls, (std::vector<std::string>{"init", "activate", "activate"}));
}

// Index 3 has no successor; the numbering used for the other levels would give fb_level=5, a level
// that does not exist. Progress is still saved.
TEST(AnalyticsBridgeTest, WinningTheLastLevelReportsNoLevelBeyondIt) {
  BridgeGame game;
  game.WinBefore(2);
  game.StartLevel(3);  // the last of four
  game.WaitForBoard();
  game.PlayToTheWin();
  EXPECT_EQ(Misc::SaveData::Instance().CurrentLevelIndex(), 3);
  EXPECT_TRUE(game.sdk->Events(AnalyticsBridge::LevelAchievedEventName).empty());
}

TEST(AnalyticsBridgeTest, TheSdkCoveringTheGameStopsItsTime) {
  BridgeGame game;
  game.StartLevel(0);
  game.Step();
  // The test calls this callback itself, and calling an empty std::function would throw, so the
  // test stops here if none was registered.
  ASSERT_TRUE(game.sdk->visibility);
  Time& time = game.GetEngine().GetTime();

  game.sdk->visibility(false);
  EXPECT_EQ(time.TimeScale(), 0.0f);
  double before = time.TimeSinceStart();
  game.Step(30);
  // Exact comparison is right here: at scale 0 thirty frames must add nothing to the clock.
  EXPECT_EQ(time.TimeSinceStart(), before);

  // The SDK keeps the first bridge's callbacks after that bridge's scene is gone.
  game.StartLevel(1);
  game.sdk->visibility(true);
  EXPECT_EQ(time.TimeScale(), 1.0f);

  game.Bridge().OnGameVisibilityChanged(false);
  EXPECT_EQ(time.TimeScale(), 0.0f);
  game.Bridge().OnGameVisibilityChanged(true);
  EXPECT_EQ(time.TimeScale(), 1.0f);
}

// The recorder is taken away before any scene loads. The win must still be saved, with a warning
// in the log and an untouched journal.
TEST(AnalyticsBridgeTest, WithoutAnSdkTheGameGoesOnWithoutAnalytics) {
  BridgeGame game;
  game.GetEngine().SetAnalytics(nullptr);
  game.StartLevel(0);
  game.WaitForBoard();
  game.PlayToTheWin();
  EXPECT_TRUE(game.Log().Contains(LogLevel::Warning, "No analytics SDK"));
  EXPECT_EQ(Misc::SaveData::Instance().CurrentLevelIndex(), 0);
  EXPECT_TRUE(game.sdk->calls.empty());
}

TEST(AnalyticsBridgeScenesTest, EitherSceneBringsTheBridgeAndOneLivesOn) {
  for (const char* first : {"Menu", "Game"}) {
    SCOPED_TRACE(first);
    BridgeGame game;
    // Wrapped in std::string so that the text is compared and not the pointers.
    if (std::string(first) == "Game")
      game.StartLevel(0);
    else
      game.GetEngine().LoadSceneImmediate("Menu");
    game.StartLevel(1);
    game.GetEngine().LoadSceneImmediate("Menu");
    game.Step();
    const auto kept = game.GetEngine().KeptScene().FindObjectsOfType<AnalyticsBridge>();
    const auto active = game.GetEngine().ActiveScene().FindObjectsOfType<AnalyticsBridge>();
    // Both scenes are counted together, so a second bridge left in the active scene would make the
    // sum 2.
    EXPECT_EQ(kept.size() + active.size(), 1u);
    EXPECT_EQ(game.sdk->calls, (std::vector<std::string>{"init", "activate"}));
  }
}
}  // namespace
