/*
 * Checks that the stars on the shelf, in the win row and on the map agree with the hints used, and
 * that the win sequence keeps its timing. StarScene listens to ShowWinStarsEvent and writes the
 * time of each raise into its record; Watch then steps frame by frame and adds sounds, visible
 * stars, particle bursts and the panel's shrinking. The tests compare that record with times
 * counted from the event. Watch must run before the record is read, and what it gathers adds up
 * over repeated calls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/level_map.h"
#include "hints/hint_manager.h"
#include "platform/animator.h"
#include "platform/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/ingame/ingame_scene.h"
#include "ui/ingame/shelf_stars.h"
#include "ui/ingame/star.h"
#include "ui/ingame/win_stars.h"
#include "ui/map/map_button.h"

using namespace Platform;
using Gameplay::HintManager;
using Gameplay::LevelMap;
using InGameUiTests::InGameScene;
using UI::InGame::ShelfStars;
using UI::InGame::Star;
using UI::InGame::WinStars;

namespace {
constexpr double Frame = 1.0 / 60;
// A timed step can land up to one frame late, so times may differ by 1/60 s, plus a little for
// rounding.
constexpr double Slack = Frame + 1e-6;

// What the win stars did, frame by frame, after a ShowWinStarsEvent.
struct StarsRecord {
  std::vector<double> events;
  std::vector<double> soundTimes;
  std::vector<float> soundVolumes;
  // Indexed by place in the WinStars array, not by star id. Once true, an entry stays true.
  bool seenActive[3] = {false, false, false};
  bool burst[3] = {false, false, false};
  // -1 means that no shrinking has been seen; otherwise the time of the first frame with a scale
  // below 1.
  double shrinkStart = -1;
  float lastScale = 1;
  bool captionSeen = false;
};

struct StarScene : InGameScene {
  // The listener writes into record, which already exists here because members are built before
  // the constructor body runs. The destructor removes it, as the event is static and outlives the
  // scene.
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
    // After a win the next level may load during the watch. Stars and Panel would then answer for
    // the new scene, so the loop stops on a change before it notes anything from that frame.
    Scene* scene = &GetEngine().ActiveScene();
    for (int f = 0; f < seconds / Frame; ++f) {
      // The number of sounds before the step marks where this frame's new ones begin, so no sound
      // is noted twice.
      std::size_t heard = Sounds().Plays().size();
      Step();
      if (&GetEngine().ActiveScene() != scene) return;
      for (std::size_t i = heard; i < Sounds().Plays().size(); ++i) {
        const auto& play = Sounds().Plays()[i];
        if (play.clip != "star") continue;
        record.soundTimes.push_back(play.gameTime);
        // The volume heard is the product of the source's volume and the scale given for this one
        // play.
        record.soundVolumes.push_back(play.volume * play.volumeScale);
      }
      for (int s = 0; s < 3; ++s) {
        Star& star = *Stars()[s];
        record.seenActive[s] |= star.GetGameObject().ActiveSelf();
        record.burst[s] |= !star.particles->Particles().empty() || !star.particles2->Particles().empty();
      }
      if (GameObject* caption = Find<WinStars>().caption) record.captionSeen |= caption->ActiveInHierarchy();
      float scale = Panel().LocalScale().x;
      // The test for a negative start keeps the first frame of shrinking; later frames change only
      // lastScale.
      if (scale < 1 && record.shrinkStart < 0) record.shrinkStart = Now();
      record.lastScale = scale;
    }
  }

  StarsRecord record;
};
}  // namespace

TEST(StarDisplayTest, TheWinBringsUpTheEarnedStarsOnTimeAndShrinksThePanelAsAlways) {
  // Four hints are more than the three stars there are, and must give the same picture as three:
  // no star earned.
  for (int hints : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE("hints " + std::to_string(hints));
    StarScene game;
    game.PressHint(hints);
    std::vector<bool> shelf = game.ShelfHidden();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shelf[i], i < hints) << "shelf star " << i;

    // Read before the win, because after Watch the active scene may be the next level's.
    std::vector<int> ids;
    for (Star* star : game.Stars()) ids.push_back(star->id);
    game.SolveLevel();
    ASSERT_TRUE(game.Board().IsWon());
    game.Watch(4);
    const StarsRecord& r = game.record;
    ASSERT_EQ(r.events.size(), 1u);
    double shown = r.events[0];

    // The stars come up in their array order, 0.4 s apart; those of id below the hints stay away.
    std::vector<double> expected;
    // A star that was not earned still takes up its wait. If only the star at place 1 was earned,
    // its sound is due at shown + 0.8, not at shown + 0.4. With three or four hints the list stays
    // empty.
    for (int p = 0; p < 3; ++p)
      if (ids[p] >= hints) expected.push_back(shown + 0.4 * (p + 1));
    ASSERT_EQ(r.soundTimes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(r.soundTimes[i], expected[i], Slack);
      EXPECT_FLOAT_EQ(r.soundVolumes[i], 0.5f);
    }
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(r.seenActive[p], ids[p] >= hints) << "star " << ids[p];
      EXPECT_EQ(r.burst[p], ids[p] >= hints) << "star " << ids[p];
    }
    EXPECT_TRUE(r.captionSeen) << "no \"Well done!\" after a win with " << hints << " hints";
    // The shrinking begins two seconds after the event however many stars came up.
    EXPECT_NEAR(r.shrinkStart, shown + 2.0, Slack);
    EXPECT_LE(r.lastScale, 0.001f);  // shrunk away before the next level loads, but not set to 0
    EXPECT_GT(r.lastScale, 0.0f);
  }
}

// The hint after the reset hides the first star again, so the count starts over from zero and not
// from two.
TEST(StarDisplayTest, AResetAfterTwoHintsShowsEveryShelfStarAgain) {
  StarScene game;
  game.PressHint(2);
  EXPECT_EQ(game.ShelfHidden(), (std::vector<bool>{true, true, false}));
  game.PressReset();
  EXPECT_EQ(game.ShelfHidden(), (std::vector<bool>{false, false, false}));
  game.PressHint();
  EXPECT_EQ(game.ShelfHidden(), (std::vector<bool>{true, false, false}));
}

// The second hint hides two stars at once: the shelf follows the total of hints used and does not
// count the hints it heard.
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

// With the second event about 0.6 s after the first, the second star comes at about 1.4 s, not at
// 0.8 s as the first run would have had it. Three sounds in all show that the first run was
// dropped, and the shrinking also counts from the second event.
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

// The stars are not settled when the event is raised. The first comes up at 0.4 s with no hints
// used; the two hints pressed after 0.6 s still keep back later stars of id 0 or 1.
TEST(StarDisplayTest, EachWinStarReadsTheHintsUsedWhenItComesUp) {
  StarScene game;
  LevelMap::ShowWinStarsEvent.Raise();
  game.Watch(0.6);  // the first star is up
  game.PressHint(2);
  game.Watch(2);
  const StarsRecord& r = game.record;
  for (int p = 0; p < 3; ++p) {
    int id = game.Stars()[p]->id;
    // The first came up before the hints; the others read two hints when their turn came.
    EXPECT_EQ(r.seenActive[p], p == 0 || id >= 2) << "star " << id;
  }
  EXPECT_GE(r.soundTimes.size(), 1u);
  EXPECT_NEAR(r.soundTimes[0], r.events[0] + 0.4, Slack);
}

// Reading a row from the left, a level with s stars shows its first s stars in every row: the
// shelf while playing, the win row, and the level's button on the map.
TEST(StarDisplayTest, TheShelfTheWinRowAndTheMapKeepTheSameStars) {
  for (int hints : {0, 1, 2, 3}) {
    SCOPED_TRACE("hints " + std::to_string(hints));
    int earned = std::max(0, 3 - hints);
    StarScene game;
    game.PressHint(hints);
    // The arrays need not be in screen order, so the row is sorted by x and the flags are read off
    // from the left. With one hint the expected row is shown, shown, hidden.
    auto leftToRight = [](std::vector<std::pair<float, bool>> row) {
      std::sort(row.begin(), row.end());
      std::vector<bool> shown;
      for (const auto& [x, on] : row) shown.push_back(on);
      return shown;
    };
    std::vector<bool> expected;
    for (int i = 0; i < 3; ++i) expected.push_back(i < earned);

    std::vector<std::pair<float, bool>> shelf;
    for (Animator* a : game.Find<ShelfStars>().starAnimators)
      shelf.emplace_back(a->GetGameObject().GetComponent<RectTransform>()->CanvasRect().Center().x,
                         !a->GetBool(ShelfStars::Hidden));
    EXPECT_EQ(leftToRight(shelf), expected) << "the shelf";

    game.SolveLevel();
    // The last star is due 1.2 s after the event and the panel shrinks from 2.0 s, so at 1.6 s the
    // row is complete and still at full size.
    game.Watch(1.6);
    std::vector<std::pair<float, bool>> win;
    for (int p = 0; p < 3; ++p)
      win.emplace_back(game.Stars()[p]->GetGameObject().GetComponent<RectTransform>()->CanvasRect().Center().x,
                       game.record.seenActive[p]);
    EXPECT_EQ(leftToRight(win), expected) << "the win row";

    // Taken before the menu replaces the scene and its board; the map button's object carries the
    // level's name.
    std::string name = game.Board().Level()->Name;
    game.GetEngine().LoadSceneImmediate("Menu");
    game.Step();
    auto* button = game.Object(name).GetComponent<UI::Map::MapButton>();
    ASSERT_NE(button, nullptr);
    std::vector<std::pair<float, bool>> map;
    // On the map an earned star is an enabled fill image, so the enabled flag stands for shown.
    for (Image* star : button->starFill)
      map.emplace_back(star->DrawnBox(*star->Rect()).Center().x, star->BehaviourEnabled());
    EXPECT_EQ(leftToRight(map), expected) << "the map";
  }
}
