#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/level_map.h"
#include "hints/hint_manager.h"
#include "platform/animator.h"
#include "platform/particle_system.h"
#include "ui/ingame/ingame_scene.h"
#include "ui/ingame/shelf_stars.h"
#include "ui/ingame/star.h"
#include "ui/ingame/win_stars.h"

using namespace Platform;
using Gameplay::HintManager;
using Gameplay::LevelMap;
using InGameUiTests::InGameScene;
using UI::InGame::ShelfStars;
using UI::InGame::Star;
using UI::InGame::WinStars;

namespace {
constexpr double Frame = 1.0 / 60;
constexpr double Slack = Frame + 1e-6;

// What the win stars did, frame by frame, after a ShowWinStarsEvent.
struct StarsRecord {
  std::vector<double> events;
  std::vector<double> soundTimes;
  std::vector<float> soundVolumes;
  bool seenActive[3] = {false, false, false};
  bool burst[3] = {false, false, false};
  double shrinkStart = -1;
  float lastScale = 1;
};

struct StarScene : InGameScene {
  StarScene() {
    LevelMap::ShowWinStarsEvent.Add(this, [this] { record.events.push_back(Now()); });
  }
  ~StarScene() { LevelMap::ShowWinStarsEvent.Remove(this); }

  std::vector<Star*>& Stars() { return Find<WinStars>().stars; }
  Transform& Panel() { return *Stars().front()->GetTransform().Parent(); }
  std::vector<bool> ShelfHidden() {
    std::vector<bool> hidden;
    for (Animator* a : Find<ShelfStars>().starAnimators) hidden.push_back(a->GetBool(ShelfStars::Hidden));
    return hidden;
  }

  // Steps for the given seconds or until the scene is loaded again, noting what the stars do.
  void Watch(double seconds) {
    Scene* scene = &GetEngine().ActiveScene();
    for (int f = 0; f < seconds / Frame; ++f) {
      std::size_t heard = Sounds().Plays().size();
      Step();
      if (&GetEngine().ActiveScene() != scene) return;
      for (std::size_t i = heard; i < Sounds().Plays().size(); ++i) {
        const auto& play = Sounds().Plays()[i];
        if (play.clip != "star") continue;
        record.soundTimes.push_back(play.gameTime);
        record.soundVolumes.push_back(play.volume * play.volumeScale);
      }
      for (int s = 0; s < 3; ++s) {
        Star& star = *Stars()[s];
        record.seenActive[s] |= star.GetGameObject().ActiveSelf();
        record.burst[s] |= !star.particles->Particles().empty() || !star.particles2->Particles().empty();
      }
      float scale = Panel().LocalScale().x;
      if (scale < 1 && record.shrinkStart < 0) record.shrinkStart = Now();
      record.lastScale = scale;
    }
  }

  StarsRecord record;
};
}  // namespace

TEST(StarDisplayTest, TheWinBringsUpTheEarnedStarsOnTimeAndShrinksThePanelAsAlways) {
  for (int hints : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE("hints " + std::to_string(hints));
    StarScene game;
    game.PressHint(hints);
    std::vector<bool> shelf = game.ShelfHidden();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shelf[i], i < hints) << "shelf star " << i;

    game.SolveLevel();
    ASSERT_TRUE(game.Board().IsWon());
    game.Watch(4);
    const StarsRecord& r = game.record;
    ASSERT_EQ(r.events.size(), 1u);
    double shown = r.events[0];

    std::vector<double> expected;
    for (int id = hints; id < 3; ++id) expected.push_back(shown + 0.4 * (id + 1));
    ASSERT_EQ(r.soundTimes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(r.soundTimes[i], expected[i], Slack);
      EXPECT_FLOAT_EQ(r.soundVolumes[i], 0.5f);
    }
    for (int id = 0; id < 3; ++id) {
      EXPECT_EQ(r.seenActive[id], id >= hints) << "star " << id;
      EXPECT_EQ(r.burst[id], id >= hints) << "star " << id;
    }
    EXPECT_NEAR(r.shrinkStart, shown + 2.0, Slack);
    EXPECT_LE(r.lastScale, 0.001f);  // shrunk away before the next level loads, but not set to 0
    EXPECT_GT(r.lastScale, 0.0f);
  }
}

TEST(StarDisplayTest, AResetAfterTwoHintsShowsEveryShelfStarAgain) {
  StarScene game;
  game.PressHint(2);
  EXPECT_EQ(game.ShelfHidden(), (std::vector<bool>{true, true, false}));
  game.PressReset();
  EXPECT_EQ(game.ShelfHidden(), (std::vector<bool>{false, false, false}));
  game.PressHint();
  EXPECT_EQ(game.ShelfHidden(), (std::vector<bool>{true, false, false}));
}

TEST(StarDisplayTest, AHintWhileTheShelfIsDisabledHidesNothingUntilTheNextHint) {
  StarScene game;
  ShelfStars& shelf = game.Find<ShelfStars>();
  shelf.SetBehaviourEnabled(false);
  game.PressHint();
  EXPECT_EQ(game.ShelfHidden(), (std::vector<bool>{false, false, false}));
  shelf.SetBehaviourEnabled(true);
  game.PressHint();
  EXPECT_EQ(game.ShelfHidden(), (std::vector<bool>{true, true, false}));
}

TEST(StarDisplayTest, ASecondShowWinStarsEventStartsTheSequenceAgainFromItsFirstWait) {
  StarScene game;
  LevelMap::ShowWinStarsEvent.Raise();
  game.Watch(0.6);
  ASSERT_TRUE(game.Stars()[0]->GetGameObject().ActiveSelf());
  LevelMap::ShowWinStarsEvent.Raise();
  game.Watch(3);
  const StarsRecord& r = game.record;
  ASSERT_EQ(r.events.size(), 2u);
  // The first star stays up and is not brought up again; the others follow the second event.
  std::vector<double> expected{r.events[0] + 0.4, r.events[1] + 0.8, r.events[1] + 1.2};
  ASSERT_EQ(r.soundTimes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(r.soundTimes[i], expected[i], Slack);
  EXPECT_TRUE(game.Stars()[0]->GetGameObject().ActiveSelf());
  EXPECT_NEAR(r.shrinkStart, r.events[1] + 2.0, Slack);
}

TEST(StarDisplayTest, EachWinStarReadsTheHintsUsedWhenItComesUp) {
  StarScene game;
  LevelMap::ShowWinStarsEvent.Raise();
  game.Watch(0.6);  // the first star is up
  game.PressHint(2);
  game.Watch(2);
  const StarsRecord& r = game.record;
  EXPECT_TRUE(r.seenActive[0]);
  EXPECT_FALSE(r.seenActive[1]);  // id 1 < two hints by the time it comes up
  EXPECT_TRUE(r.seenActive[2]);
  ASSERT_EQ(r.soundTimes.size(), 2u);
  EXPECT_NEAR(r.soundTimes[1], r.events[0] + 1.2, Slack);
}
