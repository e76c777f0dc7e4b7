/*
 * Checks when the hint button's reminder lights, what restarts its count, and when it must stay
 * dark. The tests shorten highlightDelay, act through drops and button presses, then let
 * StepUntilLit run frames until the animator's flag is set. HintManager's count of usable hints
 * decides whether the reminder may light at all. Times are compared within a window of two frames,
 * since the reminder can only change on a frame.
 */
#include "ui/ingame/hint_button.h"

#include <gtest/gtest.h>

#include <functional>

#include "hints/hint_manager.h"
#include "platform/animator.h"
#include "platform/particle_system.h"
#include "ui/ingame/ingame_scene.h"

using namespace Platform;
using Gameplay::HintManager;
using InGameUiTests::InGameScene;
using UI::InGame::HintButton;

namespace {
constexpr double Frame = 1.0 / 60;

struct HintButtonScene : InGameScene {
  HintButton& Button() { return Find<HintButton>(); }
  bool Lit() { return Button().highlightAnimator->GetBool(HintButton::Highlight); }
  // Steps until the reminder lights; the game time it took, or -1 when it stayed off.
  double StepUntilLit(double limitSeconds) {
    double start = Now();
    for (int f = 0; f < limitSeconds / Frame; ++f) {
      Step();
      if (Lit()) return Now() - start;
    }
    return -1;
  }
};

// Something a player does with a piece, and whether it sends the count back to 0. The same flag
// tells whether it puts out a lit reminder.
struct PlayerAction {
  const char* name;
  std::function<void(HintButtonScene&, int piece)> act;
  bool restartsTheTimer;
};

void GrabAndLetGo(HintButtonScene& game, int piece) {
  Vector2 at = game.Runner().WorldToScreen(game.Piece(piece).Cells().front()->Position());
  game.Runner().PointerDown(at);
  game.Step(30);
  EXPECT_TRUE(game.Piece(piece).IsDragged());
  game.Runner().PointerUp(at);  // still over the tray: the piece goes home
  game.Step();
}

// The tests fill ghost 0 with piece 0 beforehand, which is why dropping another piece there is
// rejected.
const PlayerAction Actions[] = {
    {"grab", GrabAndLetGo, false},
    {"rejected drop", [](HintButtonScene& g, int piece) { g.DropOnGhost(piece, 0); }, false},
    {"level reset", [](HintButtonScene& g, int) { g.PressReset(); }, false},
    {"accepted drop", [](HintButtonScene& g, int piece) { g.DropOnGhost(piece, piece); }, true},
    {"hint shown", [](HintButtonScene& g, int) { g.PressHint(); }, true},
};
}  // namespace

TEST(HintButtonTest, TheReminderLightsOnTheFirstFrameThatFindsTheDelayPassedAndStaysLit) {
  for (float delay : {0.5f, 2.0f}) {
    HintButtonScene game;
    game.Button().highlightDelay = delay;
    game.DropOnGhost(0, 0);  // the accepted drop starts the count from 0
    // The added frame stands for the one that ran inside the drop, before StepUntilLit began to
    // measure. If the reminder never lights, the sum is about -0.98 and fails the lower bound.
    double sinceDrop = game.StepUntilLit(delay + 1) + Frame;
    EXPECT_GE(sinceDrop, delay) << "delay " << delay;
    // For a delay of 0.5 the accepted window is 0.5 to about 0.533 seconds; the last term absorbs
    // rounding.
    EXPECT_LE(sinceDrop, delay + 2 * Frame + 1e-6) << "delay " << delay;
    EXPECT_EQ(game.Button().Describe(), "highlighted");
    float timer = game.Button().HighlightTimer();
    game.StepSeconds(1);
    EXPECT_TRUE(game.Lit());
    EXPECT_EQ(game.Button().HighlightTimer(), timer);  // the count rests while lit
  }
}

TEST(HintButtonTest, OnlyAnAcceptedDropOrAHintRestartsTheCount) {
  for (const PlayerAction& action : Actions) {
    SCOPED_TRACE(action.name);
    HintButtonScene game;
    // A delay this long keeps the reminder dark while the count itself is being compared.
    game.Button().highlightDelay = 100;
    game.DropOnGhost(0, 0);
    // Lets the timer grow well past two frames, so that a restarted count can be told from one
    // that went on.
    game.Step(60);

    // While counting: the count goes on through the action or starts again from 0.
    float before = game.Button().HighlightTimer();
    double start = game.Now();
    action.act(game, 1);
    float after = game.Button().HighlightTimer();
    if (action.restartsTheTimer)
      EXPECT_LE(after, 2 * Frame);
    else
      EXPECT_NEAR(after, before + (game.Now() - start), 1e-3);

    // While lit: the reminder goes out or stays on.
    game.Button().highlightDelay = after + 0.25f;
    // The delay lies just a quarter of a second past the timer, so one second is ample.
    ASSERT_GE(game.StepUntilLit(1), 0);
    // Uses another piece, because the accepted drop has already put piece 1 on its ghost.
    action.act(game, 2);
    EXPECT_EQ(game.Lit(), !action.restartsTheTimer);
  }
}

TEST(HintButtonTest, WithNoHintLeftToShowTheReminderStaysOffAndTheCountStandsStill) {
  struct Case {
    const char* name;
    std::function<void(HintButtonScene&)> useUp;
  };
  const Case cases[] = {
      {"every ghost shown", [](HintButtonScene& g) { g.PressHint(4); }},
      {"counter below zero", [](HintButtonScene&) { HintManager::HintsToBeUsed = -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HintButtonScene game;
    game.Button().highlightDelay = 0.5f;
    // Discards the time counted while the scene was being set up, so the ten frames that follow
    // stay below the delay.
    game.Button().ResetTimer();
    game.Step(10);
    c.useUp(game);
    ASSERT_LE(HintManager::HintsToBeUsed, 0);
    float timer = game.Button().HighlightTimer();
    // Two seconds is four times the delay, so -1 here means the reminder was held back, not merely
    // late.
    EXPECT_LT(game.StepUntilLit(2), 0);
    EXPECT_EQ(game.Button().HighlightTimer(), timer);
  }
}

TEST(HintButtonTest, TheLastHintPutsTheReminderOutUntilAResetMakesHintsAvailableAgain) {
  HintButtonScene game;
  game.Button().highlightDelay = 0.5f;
  // Three of the four hints go, which leaves one and so lets the reminder light.
  game.PressHint(3);
  ASSERT_GE(game.StepUntilLit(1), 0);
  game.PressHint();
  ASSERT_EQ(HintManager::HintsToBeUsed, 0);
  EXPECT_FALSE(game.Lit());
  EXPECT_LT(game.StepUntilLit(2), 0);
  EXPECT_EQ(game.Button().HighlightTimer(), 0);

  game.PressReset();
  ASSERT_EQ(HintManager::HintsToBeUsed, 4);
  double sinceReset = game.StepUntilLit(1) + Frame;  // the press's second frame counted already
  EXPECT_GE(sinceReset, 0.5);
  EXPECT_LE(sinceReset, 0.5 + 2 * Frame + 1e-6);
}

TEST(HintButtonTest, TheReminderLightsWhenEveryGhostNotShownIsAlreadyFilled) {
  HintButtonScene game;
  game.PressHint();
  int shown = -1;
  for (int g = 0; g < 4; ++g)
    if (game.Ghost(g).IsShownAsHint()) shown = g;
  ASSERT_GE(shown, 0);
  int piece = 0;
  for (int g = 0; g < 4; ++g) {
    if (g == shown) continue;
    // The pieces are single cells and fit any ghost, so pieces 0 to 2 fill the three ghosts that
    // were not shown.
    game.DropOnGhost(piece++, g);
    game.Step(20);
  }
  ASSERT_FALSE(game.Board().IsWon());
  // Filling a ghost does not use up its hint: four less the one shown is still 3.
  ASSERT_EQ(HintManager::HintsToBeUsed, 3);
  game.Button().highlightDelay = 0.5f;
  EXPECT_GE(game.StepUntilLit(1), 0);
}

TEST(HintButtonTest, EachHintBurstsTheParticlesAndNoHintCountIsEverShown) {
  HintButtonScene game;
  GameObject& count = game.Object("Hint Count");
  ParticleSystem& particles = *game.Button().particles;
  EXPECT_FALSE(count.ActiveInHierarchy());
  EXPECT_TRUE(particles.Particles().empty());
  game.PressHint();
  EXPECT_FALSE(particles.Particles().empty());
  EXPECT_FALSE(count.ActiveInHierarchy());
  HintManager::GrantHints(2);
  EXPECT_FALSE(count.ActiveInHierarchy());
  game.PressReset();
  game.PressHint();
  EXPECT_FALSE(count.ActiveInHierarchy());
}

TEST(HintButtonTest, TheGameScenesReminderWaitsHalfAMinuteOfUntouchedPlay) {
  HintButtonScene game;
  game.DropOnGhost(0, 0);  // the count starts from this drop
  // The delay is left as the scene sets it. The 40 second limit leaves room for a late reminder to
  // be reported with its actual time.
  double lit = game.StepUntilLit(40) + Frame;
  EXPECT_GE(lit, 30.0) << "the reminder lit after " << lit << " s";
  EXPECT_LE(lit, 30.0 + 2 * Frame + 1e-6) << "the reminder lit after " << lit << " s";
}
